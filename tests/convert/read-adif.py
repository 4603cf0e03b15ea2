#!/usr/bin/python3
"""An ADIF reader of its own for the tests: reads a file as bytes by the field lengths and
prints one line per record, the fields as TAG=value joined by TABs, decoded as Windows-1252.
A field whose length runs past the file, or text between fields, is an error."""
import sys


def main():
    data = open(sys.argv[1], "rb").read()
    eoh = data.upper().find(b"<EOH>")
    if eoh < 0:
        sys.exit("no <EOH>")
    i = eoh + 5
    record = []
    while True:
        start = data.find(b"<", i)
        if start < 0:
            break
        if data[i:start].strip():
            sys.exit("text between fields at %d" % i)
        end = data.find(b">", start)
        spec = data[start + 1:end].decode("ascii")
        if spec.upper() == "EOR":
            print("\t".join(record))
            record = []
            i = end + 1
            continue
        name, length = spec.split(":")[:2]
        length = int(length)
        value = data[end + 1:end + 1 + length]
        if len(value) != length:
            sys.exit("field %s runs past the file" % name)
        record.append("%s=%s" % (name, value.decode("cp1252")))
        i = end + 1 + length
    if record:
        sys.exit("record without <EOR>")


if __name__ == "__main__":
    main()
