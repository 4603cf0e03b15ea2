-- The reference database DataFiles/abbeys.mdb as shipped; its rows come from references.csv.

CREATE TABLE tabellaabbazie (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    id_zol    TEXT COLLATE NOCASE,
    nome      TEXT COLLATE NOCASE,
    secolo    TEXT COLLATE NOCASE,
    localita  TEXT COLLATE NOCASE,
    comune    TEXT COLLATE NOCASE,
    provincia TEXT COLLATE NOCASE,
    wais      TEXT COLLATE NOCASE,
    vfoa      VARCHAR(50) COLLATE NOCASE
);
CREATE INDEX tabellaabbazie_id_zol ON tabellaabbazie (id_zol);

-- The last of the start-up upgrade's numbered steps that this file holds: all of them.
PRAGMA user_version = 1;
