#!/usr/bin/python3
# Writes the expected printed log (from its second line: the first holds the time of printing)
# as the listener's text editor will read it: Windows-1252, CR LF.
def pad(text, width):
    return text + " " * (width - len(text)) if len(text) < width else text

rule = "-" * 125
lines = [
    "",
    "SWL : I/AB1CD",
    "Name : Niccolò  Rossi",
    "Address : Via Roma 1 , Milano",
    "Country : Italia",
    "Email : ab1cd@example.org",
    rule,
    "CALL Expeditioner        \tCALL Hunter      \tDate UTC        \tBand\tMode \tRef ZOL",
    rule,
    "\t".join([pad("IQ1ZZ/P", 25), pad("IK2ABCDEFGHIJKLM", 17), pad("12-05-2024 09:30", 16), pad("20", 4),
               pad("SSB", 5), pad("LB0001", 7)]),
    "\t".join([pad("IQ2ABCDEFGHIJKLMNOPQRSTUVWXYZ", 25), pad("", 17), pad("02-01-2024 23:05", 16), pad("160", 4),
               pad("PSK31", 5), pad("PM0002", 7)]),
]
with open(__file__.replace("make-printed-log.py", "swl-printed-log.txt"), "wb") as out:
    out.write("".join(line + "\r\n" for line in lines).encode("cp1252"))
