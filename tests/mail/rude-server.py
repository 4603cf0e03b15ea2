"""A misbehaving mail server on loopback for the mail tests. Prints "PORT <n>" once it listens,
serves one connection, and stops when its stdin closes.

--flood: greets with an error, then sends without end until the client hangs up, and prints
         "STOPPED <bytes sent>" (or "SENT-ALL" after --limit bytes).
--deaf:  a normal SMTP dialogue up to "354", then it reads nothing more."""
import argparse
import socket
import sys
import threading

parser = argparse.ArgumentParser()
parser.add_argument("--flood", action="store_true")
parser.add_argument("--deaf", action="store_true")
parser.add_argument("--limit", type=int, default=200 * 1024 * 1024)
args = parser.parse_args()

listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
# A small window, so that a server that stops reading is felt at once.
listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
listener.bind(("127.0.0.1", 0))
listener.listen(1)
print("PORT %d" % listener.getsockname()[1], flush=True)


kept = []


def serve():
    connection, _ = listener.accept()
    kept.append(connection)
    if args.flood:
        connection.sendall(b"554 go away\r\n")
        chunk = b"x" * 65535 + b"\n"
        sent = 0
        try:
            while sent < args.limit:
                connection.sendall(chunk)
                sent += len(chunk)
        except OSError:
            print("STOPPED %d" % sent, flush=True)
            return
        print("SENT-ALL", flush=True)
        return
    reader = connection.makefile("rb")
    connection.sendall(b"220 deaf.example ready\r\n")
    for line in reader:
        word = line.split(b" ")[0].strip().upper()
        if word == b"DATA":
            connection.sendall(b"354 go ahead\r\n")
            print("DATA", flush=True)
            return  # reads nothing more; the connection stays open until the process ends
        connection.sendall(b"250 ok\r\n")


threading.Thread(target=serve, daemon=True).start()
sys.stdin.read()
