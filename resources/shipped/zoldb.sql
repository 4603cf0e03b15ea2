-- The log database DataFiles/zoldb.mdb as shipped.
-- Text compares without regard to case, as the logs always have; date-times are UTC text
-- "yyyy-MM-dd HH:mm:ss"; a deleted id is never reused. It ships with the columns that the
-- start-up upgrade adds to older files (Residente, worked), with every index and with the kept
-- calls, and says so at its end, so the upgrade leaves it alone.

CREATE TABLE tabellauser (
    call_om   TEXT COLLATE NOCASE,
    cap       TEXT COLLATE NOCASE,
    citta     TEXT COLLATE NOCASE,
    cognome   TEXT COLLATE NOCASE,
    email     TEXT COLLATE NOCASE,
    indirizzo TEXT COLLATE NOCASE,
    locator   TEXT COLLATE NOCASE,
    nazione   TEXT COLLATE NOCASE,
    tipo      TEXT COLLATE NOCASE,
    nome      TEXT COLLATE NOCASE
);

CREATE TABLE tabellaqsohunter (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    callsign  TEXT COLLATE NOCASE,
    dataqso   TEXT,
    banda     TEXT COLLATE NOCASE,
    modo      TEXT COLLATE NOCASE,
    rsts      TEXT COLLATE NOCASE,
    rstr      TEXT COLLATE NOCASE,
    manager   TEXT COLLATE NOCASE,
    qsls      TEXT COLLATE NOCASE,
    qslr      TEXT COLLATE NOCASE,
    id_zol    TEXT COLLATE NOCASE,
    nome      TEXT COLLATE NOCASE,
    indirizzo TEXT COLLATE NOCASE,
    credito   TEXT COLLATE NOCASE,
    worked    VARCHAR(20) COLLATE NOCASE
);
-- One for each order and view the log windows offer, so that a grid reads only its pages.
CREATE INDEX tabellaqsohunter_id_zol ON tabellaqsohunter (id_zol);
CREATE INDEX tabellaqsohunter_id_zol_dataqso ON tabellaqsohunter (id_zol, dataqso);
CREATE INDEX tabellaqsohunter_callsign_dataqso ON tabellaqsohunter (callsign, dataqso);
CREATE INDEX tabellaqsohunter_dataqso ON tabellaqsohunter (dataqso);
CREATE INDEX tabellaqsohunter_qslr_dataqso ON tabellaqsohunter (qslr, dataqso);
CREATE INDEX tabellaqsohunter_credito_dataqso ON tabellaqsohunter (credito, dataqso);
-- The listener log's list of the hunters heard working, without reading every row.
CREATE INDEX tabellaqsohunter_worked ON tabellaqsohunter (worked);
-- The distinct values of the log's two call columns, kept by the triggers below, so that the
-- log windows fill their lists of calls from these rows rather than from an index of every QSO.
-- One row for each value, whatever its case, with the count of QSOs that hold it.
CREATE TABLE tabellaqsohunter_calls (
    field TEXT NOT NULL,
    call  TEXT COLLATE NOCASE NOT NULL,
    uses  INTEGER NOT NULL,
    PRIMARY KEY (field, call)
) WITHOUT ROWID;
CREATE TRIGGER tabellaqsohunter_calls_insert AFTER INSERT ON tabellaqsohunter BEGIN
    INSERT OR IGNORE INTO tabellaqsohunter_calls (field, call, uses) SELECT 'callsign', NEW.callsign, 0
        WHERE NEW.callsign IS NOT NULL;
    UPDATE tabellaqsohunter_calls SET uses = uses + 1 WHERE field = 'callsign' AND call = NEW.callsign;
    INSERT OR IGNORE INTO tabellaqsohunter_calls (field, call, uses) SELECT 'worked', NEW.worked, 0
        WHERE NEW.worked IS NOT NULL;
    UPDATE tabellaqsohunter_calls SET uses = uses + 1 WHERE field = 'worked' AND call = NEW.worked;
END;
CREATE TRIGGER tabellaqsohunter_calls_delete AFTER DELETE ON tabellaqsohunter BEGIN
    UPDATE tabellaqsohunter_calls SET uses = uses - 1 WHERE field = 'callsign' AND call = OLD.callsign;
    UPDATE tabellaqsohunter_calls SET uses = uses - 1 WHERE field = 'worked' AND call = OLD.worked;
    DELETE FROM tabellaqsohunter_calls WHERE field = 'callsign' AND call = OLD.callsign AND uses <= 0;
    DELETE FROM tabellaqsohunter_calls WHERE field = 'worked' AND call = OLD.worked AND uses <= 0;
END;
CREATE TRIGGER tabellaqsohunter_calls_update AFTER UPDATE OF callsign, worked ON tabellaqsohunter BEGIN
    UPDATE tabellaqsohunter_calls SET uses = uses - 1 WHERE field = 'callsign' AND call = OLD.callsign;
    UPDATE tabellaqsohunter_calls SET uses = uses - 1 WHERE field = 'worked' AND call = OLD.worked;
    DELETE FROM tabellaqsohunter_calls WHERE field = 'callsign' AND call = OLD.callsign AND uses <= 0;
    DELETE FROM tabellaqsohunter_calls WHERE field = 'worked' AND call = OLD.worked AND uses <= 0;
    INSERT OR IGNORE INTO tabellaqsohunter_calls (field, call, uses) SELECT 'callsign', NEW.callsign, 0
        WHERE NEW.callsign IS NOT NULL;
    UPDATE tabellaqsohunter_calls SET uses = uses + 1 WHERE field = 'callsign' AND call = NEW.callsign;
    INSERT OR IGNORE INTO tabellaqsohunter_calls (field, call, uses) SELECT 'worked', NEW.worked, 0
        WHERE NEW.worked IS NOT NULL;
    UPDATE tabellaqsohunter_calls SET uses = uses + 1 WHERE field = 'worked' AND call = NEW.worked;
END;

CREATE TABLE tabellaqsoexp (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    id_zol    TEXT COLLATE NOCASE,
    mycall    TEXT COLLATE NOCASE,
    callsign  TEXT COLLATE NOCASE,
    dataqso   TEXT,
    banda     TEXT COLLATE NOCASE,
    modo      TEXT COLLATE NOCASE,
    rsts      TEXT COLLATE NOCASE,
    rstr      TEXT COLLATE NOCASE,
    qsls      TEXT COLLATE NOCASE,
    qslr      TEXT COLLATE NOCASE,
    nome      TEXT COLLATE NOCASE,
    indirizzo TEXT COLLATE NOCASE
);
CREATE INDEX tabellaqsoexp_id_zol_mycall_dataqso ON tabellaqsoexp (id_zol, mycall, dataqso);
CREATE INDEX tabellaqsoexp_callsign_dataqso ON tabellaqsoexp (callsign, dataqso);
CREATE INDEX tabellaqsoexp_mycall_id_zol ON tabellaqsoexp (mycall, id_zol);
CREATE INDEX tabellaqsoexp_id_zol_mycall_callsign ON tabellaqsoexp (id_zol, mycall, callsign, dataqso);

CREATE TABLE tabellaqsototali (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    call_exp  TEXT COLLATE NOCASE,
    call_hun  TEXT COLLATE NOCASE,
    dataqso   TEXT,
    banda     TEXT COLLATE NOCASE,
    modo      TEXT COLLATE NOCASE,
    id_zol    TEXT COLLATE NOCASE
);
CREATE INDEX tabellaqsototali_lookup ON tabellaqsototali (call_hun, id_zol, call_exp, dataqso);
CREATE INDEX tabellaqsototali_call_exp_id_zol ON tabellaqsototali (call_exp, id_zol);
CREATE INDEX tabellaqsototali_id_zol_call_exp ON tabellaqsototali (id_zol, call_exp);
CREATE INDEX tabellaqsototali_dataqso ON tabellaqsototali (dataqso);
-- The archive's searches by date and by hunter walk this one, in their order.
CREATE INDEX tabellaqsototali_dataqso_call_hun ON tabellaqsototali (dataqso, call_hun);

-- One row per reference. The id column is the table's own key: no statement names it.
CREATE TABLE tabellaattivazioni (
    id_zol     TEXT COLLATE NOCASE,
    nome       TEXT COLLATE NOCASE,
    comune     TEXT COLLATE NOCASE,
    attivatore TEXT COLLATE NOCASE,
    data       TEXT,
    attivata   TEXT COLLATE NOCASE,
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    Residente  VARCHAR(5) COLLATE NOCASE
);
CREATE INDEX tabellaattivazioni_id_zol ON tabellaattivazioni (id_zol);

-- The last of the start-up upgrade's numbered steps that this file holds: all of them.
PRAGMA user_version = 4;
