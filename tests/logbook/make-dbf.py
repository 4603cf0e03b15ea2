#!/usr/bin/python3
"""Writes a small dBASE table for the tests.

Usage: make-dbf.py OUT.DBF < table.json
table.json: {"fields": [["NOMIN", 12], ...], "records": [{"deleted": false, "values": [...]}],
             "ldid": 87, "encoding": "cp1252"}
Every field is a character field; a value of null is written as blanks.
"""
import json
import struct
import sys


def main():
    out = sys.argv[1]
    table = json.load(sys.stdin)
    fields = table["fields"]
    records = table["records"]
    encoding = table.get("encoding", "cp1252")
    ldid = table.get("ldid", 0x57)

    header_len = 32 + 32 * len(fields) + 1
    record_len = 1 + sum(width for _, width in fields)
    head = struct.pack("<BBBBIHH", 0x03, 126, 12, 15, len(records), header_len, record_len)
    head += bytes(17) + bytes([ldid]) + bytes(2)

    descriptors = b""
    for name, width in fields:
        descriptors += name.encode("ascii").ljust(11, b"\0") + b"C" + bytes(4)
        descriptors += bytes([width, 0]) + bytes(14)

    body = b""
    for record in records:
        body += b"*" if record.get("deleted") else b" "
        for (name, width), value in zip(fields, record["values"]):
            raw = (value or "").encode(encoding)
            if len(raw) > width:
                sys.exit(f"{name}: {value!r} is wider than {width} bytes")
            body += raw.ljust(width, b" ")

    with open(out, "wb") as f:
        f.write(head + descriptors + b"\r" + body + b"\x1a")


if __name__ == "__main__":
    main()
