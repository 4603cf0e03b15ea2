"""Parses a saved message with Python's email module and prints what the tests compare."""
import binascii
import hashlib
import json
import sys
from email import message_from_bytes, policy

raw = open(sys.argv[1], "rb").read()
message = message_from_bytes(raw, policy=policy.default)
out = {"subject": str(message["subject"]), "from": str(message["from"]), "to": str(message["to"]),
       "multipart": message.is_multipart(), "attachments": [], "body": None, "uu": None, "charset": None}
if message.is_multipart():
    for part in message.walk():
        if part.get_content_disposition() == "attachment":
            out["attachments"].append({"name": part.get_filename(),
                                       "type": part.get_content_type(),
                                       "hex": part.get_payload(decode=True).hex()})
        elif part.get_content_type() == "text/plain" and out["body"] is None:
            out["body"] = part.get_content()
            out["charset"] = part.get_content_charset()
elif "MIME-Version" in message:
    # Read as a strict reader reads it: by the charset the message declares.
    out["body"] = message.get_content()
    out["charset"] = message.get_content_charset()
else:
    text = message.get_payload(decode=True).decode("latin-1")
    out["body"] = text
    if "\nbegin 600 " in "\n" + text:
        lines = text.replace("\r\n", "\n").split("\n")
        start = next(i for i, l in enumerate(lines) if l.startswith("begin 600 "))
        data = b""
        for line in lines[start + 1:]:
            if line == "end":
                break
            if line in ("`", ""):
                continue
            # Our last group writes "=" where the zero fill would stand.
            count = (ord(line[0]) - 32) & 63
            if count % 3:
                pad = 3 - count % 3
                line = line[:-pad] + "`" * pad
            data += binascii.a2b_uu(line)
        out["uu"] = {"name": lines[start][len("begin 600 "):], "hex": data.hex()}
print(json.dumps(out))
