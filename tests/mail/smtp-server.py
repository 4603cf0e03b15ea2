"""A real SMTP server on loopback for the mail tests: aiosmtpd, optionally with STARTTLS (or
TLS from the first byte, --implicit) and AUTH. Prints "PORT <n>" once it listens, saves each message as <out>/<n>.eml with its envelope
in <n>.json, and stops when its stdin closes."""
import argparse
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

parser = argparse.ArgumentParser()
parser.add_argument("--out", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--auth", help="user:password")
parser.add_argument("--refuse", help="a recipient to refuse")
parser.add_argument("--implicit", action="store_true", help="TLS from the first byte, as on port 465")
args = parser.parse_args()


class Handler:
    count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if args.refuse and address == args.refuse:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        base = os.path.join(args.out, str(Handler.count))
        with open(base + ".json", "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "tls": session.ssl is not None
                              or server.transport.get_extra_info("ssl_object") is not None,
                       "login": session.auth_data if isinstance(session.auth_data, str) else None}, f)
        with open(base + ".tmp", "wb") as f:
            f.write(envelope.original_content)
        os.rename(base + ".tmp", base + ".eml")
        return "250 2.0.0 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    user, password = args.auth.split(":", 1)
    if (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user
            and auth_data.password.decode() == password):
        return AuthResult(success=True, auth_data=user)
    return AuthResult(success=False, handled=False)


probe = socket.socket()
probe.bind(("127.0.0.1", 0))
port = probe.getsockname()[1]
probe.close()

kwargs = {}
if args.cert:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    if args.implicit:
        kwargs.update(ssl_context=context)
    else:
        kwargs.update(tls_context=context, require_starttls=True)
if args.auth:
    # Over implicit TLS aiosmtpd sees no STARTTLS, so it must not ask for one before AUTH.
    kwargs.update(authenticator=authenticator, auth_required=True,
                  auth_require_tls=bool(args.cert) and not args.implicit)
controller = Controller(Handler(), hostname="127.0.0.1", port=port, **kwargs)
controller.start()
print("PORT", port, flush=True)
sys.stdin.read()
controller.stop()
