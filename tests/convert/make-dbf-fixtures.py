#!/usr/bin/python3
"""Writes the converter's dBASE fixtures with shapelib's dbfcreate and dbfadd.

Usage: make-dbf-fixtures.py OUTDIR   (needs the Debian package shapelib)

hunter-1252.dbf: Windows-1252 texts (the code page shapelib marks by default), a numeric
frequency column, text dates in two forms, one record marked deleted afterwards.
hunter-utf8.dbf: the same log with UTF-8 texts, named by a .cpg file, and the band as text.
"""
import os
import subprocess
import sys

FIELDS_1252 = [("-s", "CALLSIGN", "14"), ("-s", "QSODATE", "10"), ("-s", "TIMEON", "5"),
               ("-s", "TIMEOFF", "5"), ("-n", "FREQ", "10", "4"), ("-s", "MODE", "6"),
               ("-s", "RSTS", "4"), ("-s", "RSTR", "4"), ("-s", "QSLS", "2"), ("-s", "QSLR", "2"),
               ("-s", "ZOL", "6"), ("-s", "QTH", "20"), ("-s", "OPNAME", "20")]

# call, date, time on, time off, frequency or band, mode, rsts, rstr, qsls, qslr, ref, qth, name
RECORDS = [
    ["N0CALL/P", "09/03/2010", "12:34", "12:40", "7.05", "SSB", "59", "59", "S", "N", "LB0001", "", ""],
    ["ik1abc", "20110410", "905", "0910", "14.2", "CW", "599", "599", "N", "S", "PM0002", "Città", "Jürgen"],
    ["NØCALL", "2012-01-02", "2359", "0001", "29.6", "FT8", "-10", "-12", "S", "S", "TC0003", "Forlì", "Ñoño"],
    ["F/N0CALL", "", "1000", "1000", "21.1", "SSB", "59", "59", "N", "N", "TC0004", "", ""],
    ["IK2XYZ", "31/12/2013", "0000", "0005", "3.7", "SSB", "59", "59", "N", "N", "", "", ""],
    ["IZ1DEL", "01/01/2014", "1111", "1112", "7.1", "SSB", "59", "59", "N", "N", "LB0009", "deleted", ""],
    ["I1ØØØ-5", "02/02/2014", "08:15:30", "", "", "AM", "", "", "", "", "VN0005", "€ 5", "Œuvre"],
]
DELETED = 5  # IZ1DEL


def make(out, fields, records, encoding, cpg=None):
    for ext in (".dbf", ".cpg"):
        if os.path.exists(out[:-4] + ext):
            os.remove(out[:-4] + ext)
    args = ["dbfcreate", out]
    for field in fields:
        args += list(field)
    subprocess.run(args, check=True)
    for record in records:
        subprocess.run([b"dbfadd", out.encode()] + [value.encode(encoding) for value in record], check=True)
    # dbfadd cannot delete: the record's deletion flag is set as dBASE itself sets it.
    with open(out, "r+b") as f:
        head = f.read(12)
        header_len = int.from_bytes(head[8:10], "little")
        record_len = int.from_bytes(head[10:12], "little")
        f.seek(header_len + DELETED * record_len)
        f.write(b"*")
    if cpg:
        with open(out[:-4] + ".cpg", "w") as f:
            f.write(cpg)


def main():
    outdir = sys.argv[1]
    make(os.path.join(outdir, "hunter-1252.dbf"), FIELDS_1252, RECORDS, "cp1252")
    fields_utf8 = [f if f[1] != "FREQ" else ("-s", "BAND", "6") for f in FIELDS_1252]
    fields_utf8 = [f if f[1] not in ("QTH", "OPNAME") else ("-s", f[1], "30") for f in fields_utf8]
    bands = ["40M", "20m", "10", "15 m", "80M", "40M", ""]
    records = [r[:4] + [b] + r[5:] for r, b in zip(RECORDS, bands)]
    make(os.path.join(outdir, "hunter-utf8.dbf"), fields_utf8, records, "utf-8", cpg="UTF-8")


if __name__ == "__main__":
    main()
