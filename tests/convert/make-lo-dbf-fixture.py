#!/usr/bin/python3
"""Writes hunter-lo.dbf, a dBASE log as LibreOffice Calc exports one, from a CSV made here.

Usage: make-lo-dbf-fixture.py OUTDIR [utf8]   (needs LibreOffice Calc and its dBASE driver,
the Debian packages libreoffice-calc-nogui and libreoffice-base-drivers)

The CSV is read as UTF-8 with the date column as year-month-day dates (a dBASE date field in
the export), the frequency as a number (a numeric field) and every other column as text; the
export is Windows-1252 and LibreOffice marks no code page in the file.

With "utf8" it writes hunter-lo-utf8.dbf instead: the same log and one QSO more (a call with
"Ø", a name with "ò"), exported with LibreOffice's character set UTF-8, which writes the
language byte 0x00 and no .cpg, so nothing in the file says that it is UTF-8.
"""
import csv
import os
import shutil
import subprocess
import sys
import tempfile

HEADER = ["CALLSIGN", "QSODATE", "TIMEON", "TIMEOFF", "FREQ", "MODE", "RSTS", "RSTR", "QSLS",
          "QSLR", "ZOL", "QTH", "OPNAME"]
RECORDS = [
    ["IK1ABC/P", "2010-03-09", "12:34", "1240", "7.05", "SSB", "59", "59", "S", "N", "LB0001", "Città", "Jürgen"],
    ["NØCALL", "2011-04-10", "905", "0910", "14.2", "CW", "599", "599", "N", "S", "PM0002", "Forlì", "Œuvre € 5"],
    ["K1A", "", "1000", "1000", "21.1", "SSB", "59", "59", "N", "N", "TC0003", "", ""],
    ["IK2XYZ", "2013-12-31", "0000", "0005", "3.7", "SSB", "59", "59", "N", "N", "", "", ""],
    ["F/N0CALL", "2014-02-02", "08:15:30", "", "28.5", "FT8", "-10", "-12", "S", "S", "VN0005", "", "Ñoño"],
]
# Column 2 as Y-M-D dates, 5 as a number, the rest as text.
FORMATS = "/".join("%d/%d" % (i + 1, 5 if i == 1 else 1 if i == 4 else 2) for i in range(len(HEADER)))


UTF8_EXTRA = [["DLØABC", "2015-05-06", "1430", "1435", "14.25", "SSB", "59", "59", "N", "N", "LM0006", "Città",
               "Niccolò Rossi"]]


def main():
    outdir = os.path.abspath(sys.argv[1])
    utf8 = len(sys.argv) > 2 and sys.argv[2] == "utf8"
    name = "hunter-lo-utf8" if utf8 else "hunter-lo"
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, name + ".csv")
        with open(source, "w", encoding="utf-8", newline="") as f:
            writer = csv.writer(f)
            writer.writerow(HEADER)
            writer.writerows(RECORDS + (UTF8_EXTRA if utf8 else []))
        # The dBASE filter's option is the character set: 1 Windows-1252, 76 UTF-8.
        subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"), "--headless",
                        "--infilter=CSV:44,34,76,1," + FORMATS, "--convert-to", "dbf:dBase:" + ("76" if utf8 else "1"),
                        "--outdir", work, source], check=True)
        shutil.copyfile(os.path.join(work, name + ".dbf"), os.path.join(outdir, name + ".dbf"))


if __name__ == "__main__":
    main()
