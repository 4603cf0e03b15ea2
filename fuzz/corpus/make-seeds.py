#!/usr/bin/python3
"""Writes the seeds that tests/fixtures does not hold, and one regression input per fault the
readers once had. tools/fuzz runs each target over its folder here and the fixtures it names.

Usage: make-seeds.py [FOLDER]   (default: the folder of this script)
"""
import os
import struct
import sys
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))


def write(folder, name, data):
    os.makedirs(os.path.join(out, folder), exist_ok=True)
    with open(os.path.join(out, folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def field(name, value):
    return "<%s:%d>%s" % (name, len(value), value)


out = sys.argv[1] if len(sys.argv) > 1 else here

# ADIF: an empty file (memchr on a null pointer); a long value holding records; free text
# between fields of a UTF-8 file; a value too long to keep that runs to the end.
write("adif", "empty.adi", b"")
records = "".join(field("CALL", "IK%d" % (1000 + n)) + field("QSO_DATE", "20240701") + "<EOR>\r\n"
                  for n in range(2000))[:40000]
write("adif", "long-app-value.adi", "<EOH>" + field("CALL", "IK1LNG") + "<APP_X_NOTE:40000>" + records
      + field("MODE", "CW") + "<EOR>" + field("CALL", "IK1END") + "<EOR>\r\n")
write("adif", "utf8-free-text.adi", b"<CALL:6>IK2ABC note: 5 > 3 <NAME:5>K\xc3\xb6ln<EOR>\r\n")
write("adif", "long-to-the-end.adi", "<CALL:2>AA<COMMENT:99999><CALL:2>BB<EOR>")

# Sheet parts, cut at NUL bytes: sheet, shared strings, styles. The parts of a real workbook,
# then a tag that never ends, a cell over 32,767 characters and a sheet cut inside a value.
with zipfile.ZipFile(os.path.join(root, "tests", "fixtures", "workbooks", "log.xlsx")) as book:
    names = book.namelist()
    def part(name):
        return book.read(name) if name in names else b""
    write("workbook_sheet", "log.parts", part("xl/worksheets/sheet1.xml") + b"\0" + part("xl/sharedStrings.xml")
          + b"\0" + part("xl/styles.xml"))
head = b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
tail = b"</sheetData></worksheet>"
write("workbook_sheet", "unended-tag.parts", head + b'<row r="1"><c r="A1" t="' + b"a" * 65536)
write("workbook_sheet", "long-cell.parts",
      head + b'<row r="1"><c r="A1" t="inlineStr"><is><t>' + b"x" * 32768 + b"</t></is></c></row>" + tail)
write("workbook_sheet", "cut-in-a-value.parts", head + b'<row r="1"><c r="A1"><v>12')
write("workbook_sheet", "shared.parts", head + b'<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>45000</v>'
      b"</c></row>" + tail + b'\0<sst><si><t xml:space="preserve"> IK2ABC &amp; _x0041_</t><rPh><t>x</t></rPh></si>'
      b'</sst>\0<styleSheet><numFmts><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/></numFmts><cellXfs>'
      b'<xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>')

# A label template: nine lines, a name and eight numbers.
write("label_template", "labels.mod", "Avery L7160\r\n 63.5 \r\n 38.1 \r\n 3 \r\n 7 \r\n 7.2 \r\n 15.1 \r\n 2.5 \r\n 0 \r\n")

# CSV.
write("csv", "references.csv", 'ID,NAME,"PLACE, REGION"\r\nLB0001,"Abbey ""of"" Brenn",Milano\r\nLB0002,,\n')

# WAV headers: a short PCM sound, and an extensible one with a chunk of a writer's own first.
pcm = struct.pack("<HHIIHH", 1, 1, 16000, 32000, 2, 16)
write("wav", "pcm.wav", b"RIFF" + struct.pack("<I", 4 + 8 + 16 + 8 + 64) + b"WAVE" + b"fmt " + struct.pack("<I", 16)
      + pcm + b"data" + struct.pack("<I", 64) + bytes(64))
extensible = struct.pack("<HHIIHHHHI", 0xFFFE, 2, 44100, 176400, 4, 16, 22, 16, 3) + bytes(16)
write("wav", "extensible.wav", b"RIFF" + struct.pack("<I", 4 + 12 + 8 + 40 + 8 + 32) + b"WAVE" + b"LIST"
      + struct.pack("<I", 4) + b"INFO" + b"fmt " + struct.pack("<I", 40) + extensible + b"data"
      + struct.pack("<I", 32) + bytes(32))

# Credit files, as the award manager writes them (TAB-separated, padded).
write("credit_file", "ACCR_IK2ABC.txt", "ZOL\r\nIK1ABC              \t01/01/2024     \tLB0001\tY\r\n"
      "IK3ABC/P            \t01/01/2024     \tlb0003\tY\r\n\tx\t\t\r\n")

# What a cluster node sends: telnet negotiation, a login prompt, spots, a line cut short.
write("cluster", "session.txt", b"\xff\xfb\x01\xff\xfd\x03login: \r\nDX de IK2ABC:    14025.0  DL1XYZ       "
      b"cw \"up 2\"                       1230Z\r\nDX de W1AW-#:   7003.5  K1ABC        599  1231Z JO45\r\n"
      b"\xff\xfa\x18\x01\xff\xf0Hello\r\nDX de X:")

# What a mail server answers, one reply per NUL: greeting, EHLO with AUTH LOGIN, the login,
# the envelope, DATA, the end of data and QUIT.
write("smtp_reply", "session.txt", b"220 mail.example.it ESMTP\r\n\0250-mail.example.it\r\n250-SIZE 1000\r\n"
      b"250 AUTH LOGIN PLAIN\r\n\0334 VXNlcm5hbWU6\r\n\0334 UGFzc3dvcmQ6\r\n\0235 ok\r\n\0250 ok\r\n\0250 ok\r\n\0"
      b"354 go ahead\r\n\0250 queued\r\n\0221 bye\r\n")
write("smtp_reply", "refused.txt", b"220 hi\r\n\0554 no\r\n\0221 bye\r\n")

# Whole databases, plain (the fuzz target opens them without a key), of the shipped layouts with
# a few rows, in small pages; and the planner statistic that once divided by zero.
import sqlite3  # noqa: E402


def database(name, schema, rows, extra=""):
    os.makedirs(os.path.join(out, "database"), exist_ok=True)
    path = os.path.join(out, "database", name)
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size = 512")
    with open(os.path.join(root, "resources", "shipped", schema), encoding="utf-8") as f:
        db.executescript(f.read())
    db.executescript(rows + extra)
    db.commit()
    db.execute("VACUUM")
    db.close()


database("abbeys.mdb", "abbeys.sql",
         "INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) VALUES "
         "('LB0001', 'Abbazia di Prova', 'Roma', 'RM'), ('LB0002', 'Badia', 'Firenze', 'FI');")
database("abbeys-statistic.mdb", "abbeys.sql",
         "INSERT INTO tabellaabbazie (id_zol, nome) VALUES ('LB0001', 'Abbazia');",
         "ANALYZE; UPDATE sqlite_stat1 SET stat = '1 1 sz=0';")
database("zoldb.mdb", "zoldb.sql",
         "INSERT INTO tabellauser (call_om, tipo) VALUES ('QX1ABC', 'OM');"
         "INSERT INTO tabellaqsohunter (callsign, dataqso, id_zol, worked) VALUES "
         "('QX1EXP', '2026-12-07 10:00:00', 'LB0001', 'QX2ABC'), ('QX3EXP', '2026-12-16 11:00:00', 'LB0002', NULL);"
         "INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso) VALUES "
         "('LB0001', 'QX1EXP/P', 'QX1ABC', '2026-12-07 10:00:00');"
         "INSERT INTO tabellaattivazioni (id_zol, nome, attivata) VALUES ('LB0001', 'Abbazia', 'SI');")

# Files that are the layout in name only, each refused by the check for one difference: a
# column of other rows, defaults and checks that call functions, a computed column, an index
# over another column, kept calls without their key, steps no build knows, a collation the
# engine does not know, and an index that disagrees with its table (the quick check passes it).
ABBEY_ROWS = "INSERT INTO tabellaabbazie (id_zol, nome) VALUES ('LB0001', 'Abbazia'), ('LB0002', 'Badia');"
REMADE = ("DROP TABLE tabellaabbazie; CREATE TABLE tabellaabbazie (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
          "id_zol TEXT COLLATE NOCASE, nome {nome}, secolo TEXT COLLATE NOCASE, localita TEXT COLLATE NOCASE, "
          "comune TEXT COLLATE NOCASE, provincia TEXT COLLATE NOCASE, wais TEXT COLLATE NOCASE, "
          "vfoa VARCHAR(50) COLLATE NOCASE{more}); CREATE INDEX tabellaabbazie_id_zol ON tabellaabbazie (id_zol);")
database("abbeys-other-columns.mdb", "abbeys.sql", "",
         "DROP TABLE tabellaabbazie; CREATE TABLE tabellaabbazie (x); INSERT INTO tabellaabbazie VALUES (1);")
database("abbeys-default-function.mdb", "abbeys.sql", "",
         REMADE.format(nome="TEXT COLLATE NOCASE DEFAULT (zeroblob(3000))", more="") + ABBEY_ROWS)
database("abbeys-check-function.mdb", "abbeys.sql", "",
         REMADE.format(nome="BLOB CHECK (length(nome) < 100)", more="") + ABBEY_ROWS)
database("abbeys-computed.mdb", "abbeys.sql", "",
         REMADE.format(nome="TEXT COLLATE NOCASE", more=", shouted TEXT AS (upper(nome))") + ABBEY_ROWS)
database("abbeys-index-other-column.mdb", "abbeys.sql", ABBEY_ROWS,
         "DROP INDEX tabellaabbazie_id_zol; CREATE INDEX tabellaabbazie_id_zol ON tabellaabbazie (nome);")
database("abbeys-step-999.mdb", "abbeys.sql", ABBEY_ROWS, "PRAGMA user_version = 999;")
database("abbeys-step-minus-1.mdb", "abbeys.sql", ABBEY_ROWS, "PRAGMA user_version = -1;")
database("abbeys-unknown-collation.mdb", "abbeys.sql", ABBEY_ROWS,
         "DROP INDEX tabellaabbazie_id_zol; PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
         "replace(sql, 'id_zol TEXT COLLATE NOCASE', 'id_zol TEXT COLLATE frisian') WHERE name = 'tabellaabbazie'; "
         "PRAGMA writable_schema = OFF;")
database("abbeys-index-disagrees.mdb", "abbeys.sql", ABBEY_ROWS,
         "DROP INDEX tabellaabbazie_id_zol; CREATE INDEX tabellaabbazie_id_zol ON tabellaabbazie (nome); "
         "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE INDEX tabellaabbazie_id_zol ON "
         "tabellaabbazie (id_zol)' WHERE name = 'tabellaabbazie_id_zol'; PRAGMA writable_schema = OFF;")
database("zoldb-kept-calls-without-key.mdb", "zoldb.sql",
         "INSERT INTO tabellaqsohunter (callsign, worked) VALUES ('QX1EXP', 'QX2ABC');",
         "DROP TABLE tabellaqsohunter_calls; CREATE TABLE tabellaqsohunter_calls (field TEXT NOT NULL, "
         "call TEXT COLLATE NOCASE NOT NULL, uses INTEGER NOT NULL); "
         "INSERT INTO tabellaqsohunter_calls VALUES ('callsign', 'QX1EXP', 1), ('callsign', 'QX1EXP', 1);")
database("zoldb-step-without-triggers.mdb", "zoldb.sql",
         "INSERT INTO tabellaqsohunter (callsign, worked) VALUES ('QX1EXP', 'QX2ABC');",
         "DROP TRIGGER tabellaqsohunter_calls_insert; DROP TRIGGER tabellaqsohunter_calls_update;")
database("zoldb-missing-manager.mdb", "zoldb.sql", "",
         "DROP TABLE tabellaqsohunter; CREATE TABLE tabellaqsohunter (id INTEGER PRIMARY KEY AUTOINCREMENT, "
         "callsign TEXT COLLATE NOCASE, dataqso TEXT);")

# .xls workbooks of one sheet in a compound file of 512-byte sectors, the stream padded to
# leave the mini stream out: a text continued into a last piece that is 8-bit with its own
# option byte, BIFF5 labels in code pages 1255 and 1258 (whose converter holds a letter
# back), and formulas whose stored results are not their values (a join stored as 0).
def record(kind, body):
    return struct.pack("<HH", kind, len(body)) + body


def xls(cells, globals_=b"", version=0x0600, name="Workbook"):
    bof = struct.pack("<HH", version, 5) + bytes(12)
    sheet = struct.pack("<IBB", 0, 0, 0) + (b"\x01\x00S" if version == 0x0600 else b"\x01S")
    head = record(0x0809, bof) + globals_
    at = len(head) + 4
    head += record(0x0085, sheet) + record(0x000A, b"")
    head = head[:at] + struct.pack("<I", len(head)) + head[at + 4:]
    stream = head + record(0x0809, struct.pack("<HH", version, 0x10) + bytes(12)) + cells + record(0x000A, b"")
    stream += bytes(max(0, 4096 - len(stream)))
    sectors = (len(stream) + 511) // 512
    stream += bytes(sectors * 512 - len(stream))
    header = (bytes.fromhex("D0CF11E0A1B11AE1") + bytes(16) + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + bytes(6)
              + struct.pack("<IIIIIIIIII", 0, 1, 1, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0, 0))
    header += b"\xff" * (512 - len(header))
    fat = struct.pack("<II", 0xFFFFFFFD, 0xFFFFFFFE) + b"".join(
        struct.pack("<I", 3 + i if i + 1 < sectors else 0xFFFFFFFE) for i in range(sectors))
    fat += b"\xff" * (512 - len(fat))

    def entry(entry_name, kind, child, start, size):
        raw = entry_name.encode("utf-16-le")
        e = raw + bytes(64 - len(raw)) + struct.pack("<HBB", 2 * (len(entry_name) + 1) if entry_name else 0, kind, 1)
        return e + struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, child) + bytes(36) + struct.pack("<III", start, size, 0)

    directory = (entry("Root Entry", 5, 1, 0xFFFFFFFE, 0) + entry(name, 2, 0xFFFFFFFF, 2, len(stream))
                 + entry("", 0, 0xFFFFFFFF, 0, 0) * 2)
    return header + fat + directory + stream


def cell(row, column):
    return struct.pack("<HHH", row, column, 15)


formula_text = record(0x0006, cell(0, 0) + bytes.fromhex("000000000000FFFF") + struct.pack("<HIH", 0, 0, 0))
write("xls", "continue-8-bit-last.xls",
      xls(formula_text + record(0x0207, bytes.fromhex("0200014100")) + record(0x003C, bytes.fromhex("00FF"))))
for page, text in ((1255, bytes.fromhex("f9ece5ed")), (1258, b"Vi\xea\xf2t Nam")):
    write("xls", "biff5-cp%d.xls" % page,
          xls(record(0x0204, cell(0, 0) + struct.pack("<H", len(text)) + text), record(0x0042, struct.pack("<H", page)),
              0x0500, "Book"))
qx_a1 = bytes.fromhex("170200") + b"QX" + bytes.fromhex("44000000C0")
write("xls", "formula-results.xls",
      xls(record(0x0204, cell(0, 0) + bytes.fromhex("030000") + b"1AB")
          + record(0x0006, cell(0, 1) + bytes(8) + struct.pack("<HIH", 0, 0, 11) + qx_a1 + b"\x08")
          + record(0x0006, cell(1, 1) + bytes(8) + struct.pack("<HIH", 2, 0, 14) + qx_a1 + bytes.fromhex("42025001"))
          + record(0x0006, cell(2, 1) + bytes(8) + struct.pack("<HIH", 0, 0, 8) + bytes.fromhex("170200") + b"QX"
                   + bytes.fromhex("417100"))))

# A text whose CONTINUE pieces switch between 16-bit and 8-bit characters, each with its own
# option byte; and a column filled down as a shared formula, its SHRFMLA after the first cell.
write("xls", "continue-switching.xls",
      xls(formula_text + record(0x0207, bytes.fromhex("07000141004200"))
          + record(0x003C, bytes.fromhex("01430044004500")) + record(0x003C, b"\x00FG")))
shared_left = bytes.fromhex("2C0000FFC01702002F50") + b"\x08"
write("xls", "shared-formula.xls",
      xls(record(0x0204, cell(0, 0) + bytes.fromhex("030000") + b"QX1")
          + record(0x0006, cell(0, 1) + bytes(8) + struct.pack("<HIH", 8, 0, 5) + bytes.fromhex("0100000100"))
          + record(0x04BC, struct.pack("<HHBBBBH", 0, 2, 1, 1, 0, 3, len(shared_left)) + shared_left)
          + record(0x0006, cell(1, 1) + bytes(8) + struct.pack("<HIH", 8, 0, 5) + bytes.fromhex("0100000100"))))

# Formulas with placeholders and shared formulas, dates styled by their column.
write("workbook_sheet", "formulas.parts",
      head.replace(b"<sheetData>", b'<cols><col min="1" max="1" style="1"/></cols><sheetData>')
      + b'<row r="1"><c r="A1"><v>45000</v></c><c r="B1" t="s"><v>0</v></c><c r="C1"><f t="shared" ref="C1:C3" si="0">'
      b'B1&amp;"/P"</f><v>0</v></c><c r="D1"><f>UPPER(B1)</f><v></v></c></row><row r="2" s="1" customFormat="1">'
      b'<c r="A2"><v>45001</v></c><c r="C2"><f t="shared" si="0"/><v>0</v></c></row>' + tail
      + b'\0<sst><si><t>qx1abc</t></si></sst>\0<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/>'
      b'</cellXfs></styleSheet>')
