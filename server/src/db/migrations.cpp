/*
 * Brings a database to the newest schema by running, in order, the steps it has not had yet. The
 * stored version is the number of steps already applied, so it is also the index in kSteps of the
 * next one to run. migrate reads it through schemaVersion, picks the step's text for the
 * connection's dialect, runs it, and records the new number through setSchemaVersion before
 * committing. Each step and its number share one transaction, so they reach the store together. A
 * database that already has every step passes through without a schema change.
 */
#include "db/migrations.h"

#include <array>
#include <string>

namespace lumora::db {

namespace {

// One schema change, written once for each dialect. A step carries no number of its own: its
// position in kSteps is the number, so the entry at index 0 takes a database from version 0 to 1.
// Inserting, removing or swapping entries would shift that count for databases already in use,
// which would then skip a step or run one twice. Later steps also build on earlier ones: the price
// log reads prices_date from catalogue_state, a table the step before it creates.
struct Step {
    // Several statements in one text, run from top to bottom. The text that adds users.email_key
    // calls an SQL function of that name, which SQLite does not have built in, so the connection
    // must have registered it before migrate gets that far. Days are whole numbers from julianday
    // minus 2440587.5, the Julian day of 1970-01-01 at midnight: 1970-01-02 gives 1. Prices enter
    // the log as rounded cents, so 1.25 becomes 125. MIN with two arguments is SQLite's scalar
    // minimum, where the other text needs LEAST.
    const char* sqlite;
    // The same step for PostgreSQL. Text columns that are compared or sorted carry COLLATE "C",
    // which orders by bytes as SQLite does by default. Where PostgreSQL needs no change the text
    // is still a harmless SELECT 1, so that both stores count the same steps. The deck board step
    // drops a constraint by the name PostgreSQL generated for the unnamed UNIQUE of the first
    // step, so that name depends on the table and column names written there.
    const char* postgres;
};

// Append new steps at the end; never edit a step that has shipped. Each step is written once for
// each store, with the same number and meaning.
constexpr std::array<Step, 13> kSteps = {{
    {R"sql(
CREATE TABLE cards (
  id INTEGER PRIMARY KEY,
  oracle_id TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  name_key TEXT NOT NULL,
  mana_cost TEXT,
  cmc REAL NOT NULL DEFAULT 0,
  colors TEXT NOT NULL DEFAULT '',
  color_identity TEXT NOT NULL DEFAULT '',
  type_line TEXT NOT NULL DEFAULT '',
  type_key TEXT NOT NULL DEFAULT '',
  oracle_text TEXT,
  power TEXT,
  toughness TEXT,
  legal_formats TEXT NOT NULL DEFAULT ',',
  legalities TEXT NOT NULL DEFAULT '{}',
  any_number INTEGER NOT NULL DEFAULT 0,
  min_price_eur REAL
);
CREATE INDEX cards_name ON cards(name COLLATE NOCASE);
CREATE INDEX cards_name_key ON cards(name_key);

CREATE TABLE printings (
  id INTEGER PRIMARY KEY,
  card_id INTEGER NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
  scryfall_id TEXT NOT NULL UNIQUE,
  set_code TEXT NOT NULL,
  set_name TEXT NOT NULL,
  rarity TEXT NOT NULL,
  collector_number TEXT,
  price_eur REAL,
  price_eur_foil REAL,
  released_at TEXT
);
CREATE INDEX printings_card ON printings(card_id);
CREATE INDEX printings_set ON printings(set_code, collector_number);

CREATE TABLE card_names (
  name_key TEXT NOT NULL,
  card_id INTEGER NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
  PRIMARY KEY (name_key, card_id)
) WITHOUT ROWID;

CREATE TABLE carddb_cards (
  scryfall_id TEXT NOT NULL,
  lang TEXT NOT NULL,
  name_key TEXT NOT NULL,
  released_at TEXT,
  body TEXT NOT NULL,
  PRIMARY KEY (scryfall_id, lang)
);
CREATE INDEX carddb_name ON carddb_cards(name_key, lang);

CREATE TABLE users (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  created_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE tokens (
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at TEXT NOT NULL DEFAULT (datetime('now'))
) WITHOUT ROWID;

CREATE TABLE sub_collections (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL
);
CREATE INDEX sub_collections_user ON sub_collections(user_id);

CREATE TABLE owned_printings (
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  printing_id INTEGER NOT NULL REFERENCES printings(id) ON DELETE CASCADE,
  card_id INTEGER NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
  unassigned INTEGER NOT NULL DEFAULT 0 CHECK (unassigned >= 0),
  foil INTEGER NOT NULL DEFAULT 0 CHECK (foil >= 0),
  added_seq INTEGER NOT NULL,
  PRIMARY KEY (user_id, printing_id)
) WITHOUT ROWID;
CREATE INDEX owned_user_card ON owned_printings(user_id, card_id);
CREATE INDEX owned_user_recent ON owned_printings(user_id, added_seq);

CREATE TABLE allocations (
  sub_collection_id INTEGER NOT NULL REFERENCES sub_collections(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL,
  printing_id INTEGER NOT NULL,
  quantity INTEGER NOT NULL CHECK (quantity > 0),
  PRIMARY KEY (sub_collection_id, printing_id),
  FOREIGN KEY (user_id, printing_id) REFERENCES owned_printings(user_id, printing_id)
    ON DELETE CASCADE
) WITHOUT ROWID;
CREATE INDEX allocations_owned ON allocations(user_id, printing_id);

CREATE TABLE wishlist_items (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  card_id INTEGER NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
  max_price_eur REAL,
  priority INTEGER,
  notes TEXT,
  acquired_at TEXT
);
CREATE INDEX wishlist_user ON wishlist_items(user_id, acquired_at);

CREATE TABLE goals (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  description TEXT,
  target_count INTEGER,
  filter_criteria TEXT
);
CREATE INDEX goals_user ON goals(user_id);

CREATE TABLE decks (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  format TEXT NOT NULL,
  description TEXT,
  is_public INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX decks_user ON decks(user_id);

CREATE TABLE deck_cards (
  id INTEGER PRIMARY KEY,
  deck_id INTEGER NOT NULL REFERENCES decks(id) ON DELETE CASCADE,
  card_id INTEGER NOT NULL REFERENCES cards(id),
  quantity INTEGER NOT NULL CHECK (quantity > 0),
  is_sideboard INTEGER NOT NULL DEFAULT 0,
  is_commander INTEGER NOT NULL DEFAULT 0,
  UNIQUE (deck_id, card_id, is_sideboard, is_commander)
);
CREATE INDEX deck_cards_deck ON deck_cards(deck_id);
)sql",
     R"sql(
-- SQLite's NOCASE ordering (ASCII letters folded, then byte order) and SQLite's json_each over
-- an array of ids, which the statements use and the connection translates to these.
CREATE FUNCTION nocase(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $$ SELECT translate($1, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') $$;
-- A page's worth of ids: the estimate lets the planner look them up through the indexes.
CREATE FUNCTION id_list(text) RETURNS TABLE (value bigint) LANGUAGE sql IMMUTABLE STRICT ROWS 30
  AS $$ SELECT e::bigint FROM json_array_elements_text($1::json) AS e $$;

CREATE TABLE cards (
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  oracle_id TEXT COLLATE "C" NOT NULL UNIQUE,
  name TEXT COLLATE "C" NOT NULL,
  name_key TEXT COLLATE "C" NOT NULL,
  mana_cost TEXT COLLATE "C",
  cmc DOUBLE PRECISION NOT NULL DEFAULT 0,
  colors TEXT COLLATE "C" NOT NULL DEFAULT '',
  color_identity TEXT COLLATE "C" NOT NULL DEFAULT '',
  type_line TEXT COLLATE "C" NOT NULL DEFAULT '',
  type_key TEXT COLLATE "C" NOT NULL DEFAULT '',
  oracle_text TEXT COLLATE "C",
  power TEXT COLLATE "C",
  toughness TEXT COLLATE "C",
  legal_formats TEXT COLLATE "C" NOT NULL DEFAULT ',',
  legalities TEXT COLLATE "C" NOT NULL DEFAULT '{}',
  any_number BIGINT NOT NULL DEFAULT 0,
  min_price_eur DOUBLE PRECISION
);
CREATE INDEX cards_name ON cards (nocase(name) COLLATE "C");
CREATE INDEX cards_name_key ON cards (name_key);

CREATE TABLE printings (
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  card_id BIGINT NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
  scryfall_id TEXT COLLATE "C" NOT NULL UNIQUE,
  set_code TEXT COLLATE "C" NOT NULL,
  set_name TEXT COLLATE "C" NOT NULL,
  rarity TEXT COLLATE "C" NOT NULL,
  collector_number TEXT COLLATE "C",
  price_eur DOUBLE PRECISION,
  price_eur_foil DOUBLE PRECISION,
  released_at TEXT COLLATE "C"
);
CREATE INDEX printings_card ON printings (card_id);
CREATE INDEX printings_set ON printings (set_code, collector_number);

CREATE TABLE card_names (
  name_key TEXT COLLATE "C" NOT NULL,
  card_id BIGINT NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
  PRIMARY KEY (name_key, card_id)
);

CREATE TABLE carddb_cards (
  scryfall_id TEXT COLLATE "C" NOT NULL,
  lang TEXT COLLATE "C" NOT NULL,
  name_key TEXT COLLATE "C" NOT NULL,
  released_at TEXT COLLATE "C",
  body TEXT COLLATE "C" NOT NULL,
  PRIMARY KEY (scryfall_id, lang)
);
CREATE INDEX carddb_name ON carddb_cards (name_key, lang);

CREATE TABLE users (
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  name TEXT COLLATE "C" NOT NULL,
  email TEXT COLLATE "C" NOT NULL,
  password_hash TEXT COLLATE "C" NOT NULL,
  created_at TEXT COLLATE "C" NOT NULL
    DEFAULT to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS')
);
CREATE UNIQUE INDEX users_email ON users (nocase(email));

CREATE TABLE tokens (
  token_hash TEXT COLLATE "C" PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at TEXT COLLATE "C" NOT NULL
    DEFAULT to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS')
);

CREATE TABLE sub_collections (
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT COLLATE "C" NOT NULL
);
CREATE INDEX sub_collections_user ON sub_collections (user_id);

CREATE TABLE owned_printings (
  user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  printing_id BIGINT NOT NULL REFERENCES printings(id) ON DELETE CASCADE,
  card_id BIGINT NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
  unassigned BIGINT NOT NULL DEFAULT 0 CHECK (unassigned >= 0),
  foil BIGINT NOT NULL DEFAULT 0 CHECK (foil >= 0),
  added_seq BIGINT NOT NULL,
  PRIMARY KEY (user_id, printing_id)
);
CREATE INDEX owned_user_card ON owned_printings (user_id, card_id);
CREATE INDEX owned_user_recent ON owned_printings (user_id, added_seq);

CREATE TABLE allocations (
  sub_collection_id BIGINT NOT NULL REFERENCES sub_collections(id) ON DELETE CASCADE,
  user_id BIGINT NOT NULL,
  printing_id BIGINT NOT NULL,
  quantity BIGINT NOT NULL CHECK (quantity > 0),
  PRIMARY KEY (sub_collection_id, printing_id),
  FOREIGN KEY (user_id, printing_id) REFERENCES owned_printings(user_id, printing_id)
    ON DELETE CASCADE
);
CREATE INDEX allocations_owned ON allocations (user_id, printing_id);

CREATE TABLE wishlist_items (
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  card_id BIGINT NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
  max_price_eur DOUBLE PRECISION,
  priority BIGINT,
  notes TEXT COLLATE "C",
  acquired_at TEXT COLLATE "C"
);
CREATE INDEX wishlist_user ON wishlist_items (user_id, acquired_at);

CREATE TABLE goals (
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT COLLATE "C" NOT NULL,
  description TEXT COLLATE "C",
  target_count BIGINT,
  filter_criteria TEXT COLLATE "C"
);
CREATE INDEX goals_user ON goals (user_id);

CREATE TABLE decks (
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT COLLATE "C" NOT NULL,
  format TEXT COLLATE "C" NOT NULL,
  description TEXT COLLATE "C",
  is_public BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX decks_user ON decks (user_id);

CREATE TABLE deck_cards (
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  deck_id BIGINT NOT NULL REFERENCES decks(id) ON DELETE CASCADE,
  card_id BIGINT NOT NULL REFERENCES cards(id),
  quantity BIGINT NOT NULL CHECK (quantity > 0),
  is_sideboard BIGINT NOT NULL DEFAULT 0,
  is_commander BIGINT NOT NULL DEFAULT 0,
  UNIQUE (deck_id, card_id, is_sideboard, is_commander)
);
CREATE INDEX deck_cards_deck ON deck_cards (deck_id);
)sql"},
    {R"sql(
CREATE INDEX cards_filter ON cards(name_key, colors, color_identity, type_key, legal_formats,
                                   min_price_eur, cmc, name COLLATE NOCASE);
)sql",
     R"sql(
-- SQLite's covering index for the card filter; PostgreSQL's planner does without.
SELECT 1;
)sql"},
    {R"sql(
ALTER TABLE users ADD COLUMN email_key TEXT;
UPDATE users SET email_key = email_key(email);
UPDATE users SET email_key = NULL
 WHERE id NOT IN (SELECT MIN(id) FROM users GROUP BY email_key);
CREATE UNIQUE INDEX users_email_key ON users(email_key);
)sql",
     R"sql(
-- A PostgreSQL database starts at this schema, so no two accounts can clash here.
ALTER TABLE users ADD COLUMN email_key TEXT COLLATE "C";
CREATE UNIQUE INDEX users_email_key ON users (email_key);
)sql"},
    {R"sql(
CREATE TABLE login_failures (
  account TEXT PRIMARY KEY,
  failures INTEGER NOT NULL,
  locked_until INTEGER NOT NULL,
  last_at INTEGER NOT NULL
);
CREATE INDEX login_failures_last ON login_failures(last_at);
)sql",
     R"sql(
CREATE TABLE login_failures (
  account TEXT COLLATE "C" PRIMARY KEY,
  failures BIGINT NOT NULL,
  locked_until BIGINT NOT NULL,
  last_at BIGINT NOT NULL
);
CREATE INDEX login_failures_last ON login_failures (last_at);
)sql"},
    // Digital-only cards (Arena's rebalanced "A-" cards, printings only sold online): flagged,
    // and listed by their name without the "A-", after the paper card of that name.
    {R"sql(
ALTER TABLE printings ADD COLUMN digital INTEGER NOT NULL DEFAULT 0;
ALTER TABLE cards ADD COLUMN digital INTEGER NOT NULL DEFAULT 0;
ALTER TABLE cards ADD COLUMN sort_name TEXT NOT NULL DEFAULT '';
UPDATE cards SET digital = substr(name, 1, 2) = 'A-',
                 sort_name = CASE WHEN substr(name, 1, 2) = 'A-' THEN substr(name, 3) ELSE name END;
DROP INDEX cards_filter;
CREATE INDEX cards_filter ON cards(name_key, colors, color_identity, type_key, legal_formats,
                                   min_price_eur, cmc, digital, sort_name COLLATE NOCASE,
                                   name COLLATE NOCASE);
CREATE INDEX cards_sort_name ON cards(sort_name COLLATE NOCASE);
-- The card database's search by type line and set; filled from each body once, at start-up.
ALTER TABLE carddb_cards ADD COLUMN type_key TEXT;
ALTER TABLE carddb_cards ADD COLUMN set_code TEXT;
)sql",
     R"sql(
ALTER TABLE printings ADD COLUMN digital BIGINT NOT NULL DEFAULT 0;
ALTER TABLE cards ADD COLUMN digital BIGINT NOT NULL DEFAULT 0;
ALTER TABLE cards ADD COLUMN sort_name TEXT COLLATE "C" NOT NULL DEFAULT '';
UPDATE cards SET digital = CASE WHEN substr(name, 1, 2) = 'A-' THEN 1 ELSE 0 END,
                 sort_name = CASE WHEN substr(name, 1, 2) = 'A-' THEN substr(name, 3) ELSE name END;
ALTER TABLE carddb_cards ADD COLUMN type_key TEXT COLLATE "C";
ALTER TABLE carddb_cards ADD COLUMN set_code TEXT COLLATE "C";
)sql"},
    // Every identifier the card database's files give a printing, for the importers that name
    // cards by them; and whether the newest catalogue file still lists it (a printing is never
    // deleted: users own it).
    {R"sql(
ALTER TABLE printings ADD COLUMN mtgo_id INTEGER;
ALTER TABLE printings ADD COLUMN arena_id INTEGER;
ALTER TABLE printings ADD COLUMN tcgplayer_id INTEGER;
ALTER TABLE printings ADD COLUMN cardmarket_id INTEGER;
ALTER TABLE printings ADD COLUMN listed INTEGER NOT NULL DEFAULT 1;
CREATE INDEX printings_mtgo ON printings(mtgo_id);
CREATE INDEX printings_arena ON printings(arena_id);
CREATE INDEX printings_tcgplayer ON printings(tcgplayer_id);
CREATE INDEX printings_cardmarket ON printings(cardmarket_id);
CREATE TABLE printing_multiverse_ids (
  multiverse_id INTEGER NOT NULL,
  printing_id INTEGER NOT NULL REFERENCES printings(id) ON DELETE CASCADE,
  PRIMARY KEY (multiverse_id, printing_id)
);
CREATE INDEX printing_multiverse_ids_printing ON printing_multiverse_ids(printing_id);
)sql",
     R"sql(
ALTER TABLE printings ADD COLUMN mtgo_id BIGINT;
ALTER TABLE printings ADD COLUMN arena_id BIGINT;
ALTER TABLE printings ADD COLUMN tcgplayer_id BIGINT;
ALTER TABLE printings ADD COLUMN cardmarket_id BIGINT;
ALTER TABLE printings ADD COLUMN listed BIGINT NOT NULL DEFAULT 1;
CREATE INDEX printings_mtgo ON printings (mtgo_id);
CREATE INDEX printings_arena ON printings (arena_id);
CREATE INDEX printings_tcgplayer ON printings (tcgplayer_id);
CREATE INDEX printings_cardmarket ON printings (cardmarket_id);
CREATE TABLE printing_multiverse_ids (
  multiverse_id BIGINT NOT NULL,
  printing_id BIGINT NOT NULL REFERENCES printings(id) ON DELETE CASCADE,
  PRIMARY KEY (multiverse_id, printing_id)
);
CREATE INDEX printing_multiverse_ids_printing ON printing_multiverse_ids (printing_id);
)sql"},
    // The catalogue's version: its generation grows with every load or refresh, so that a
    // server can tell it reads an older one; when it was written, and the day of its prices.
    {R"sql(
CREATE TABLE catalogue_state (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  generation INTEGER NOT NULL,
  updated_at TEXT,
  prices_date TEXT
);
INSERT INTO catalogue_state (id, generation)
  SELECT 1, CASE WHEN EXISTS (SELECT 1 FROM cards) THEN 1 ELSE 0 END;
)sql",
     R"sql(
CREATE TABLE catalogue_state (
  id BIGINT PRIMARY KEY CHECK (id = 1),
  generation BIGINT NOT NULL,
  updated_at TEXT COLLATE "C",
  prices_date TEXT COLLATE "C"
);
INSERT INTO catalogue_state (id, generation)
  SELECT 1, CASE WHEN EXISTS (SELECT 1 FROM cards) THEN 1 ELSE 0 END;
)sql"},
    // Prices and copies over time. Both are change logs: a printing's prices get a row on a day
    // they changed (in cents; days count from 1970-01-01, UTC), a user's printing a row on a day
    // its copies changed (the counts of the end of that day). What was there before the logs
    // began is their first row, dated the day of the catalogue's prices and the day of the
    // upgrade.
    {R"sql(
ALTER TABLE printings ADD COLUMN price_usd REAL;
ALTER TABLE printings ADD COLUMN price_usd_foil REAL;
-- Grows when a price archive rewrites past days of the price log.
ALTER TABLE catalogue_state ADD COLUMN history_version INTEGER NOT NULL DEFAULT 0;
CREATE TABLE price_history (
  printing_id INTEGER NOT NULL REFERENCES printings(id) ON DELETE CASCADE,
  day INTEGER NOT NULL,
  eur INTEGER,
  eur_foil INTEGER,
  usd INTEGER,
  usd_foil INTEGER,
  PRIMARY KEY (printing_id, day)
) WITHOUT ROWID;
INSERT INTO price_history (printing_id, day, eur, eur_foil)
  SELECT id,
         CAST(julianday(COALESCE((SELECT prices_date FROM catalogue_state), date('now')))
              - 2440587.5 AS INTEGER),
         CAST(round(price_eur * 100) AS INTEGER), CAST(round(price_eur_foil * 100) AS INTEGER)
    FROM printings WHERE price_eur IS NOT NULL OR price_eur_foil IS NOT NULL;
CREATE TABLE ownership_log (
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  printing_id INTEGER NOT NULL REFERENCES printings(id) ON DELETE CASCADE,
  day INTEGER NOT NULL,
  copies INTEGER NOT NULL,
  foil INTEGER NOT NULL,
  PRIMARY KEY (user_id, printing_id, day)
) WITHOUT ROWID;
INSERT INTO ownership_log (user_id, printing_id, day, copies, foil)
  SELECT user_id, printing_id, day, copies, MIN(foil, copies) FROM (
    SELECT o.user_id, o.printing_id, o.foil,
           CAST(julianday(date('now')) - 2440587.5 AS INTEGER) AS day,
           o.unassigned + COALESCE((SELECT SUM(a.quantity) FROM allocations a
             WHERE a.user_id = o.user_id AND a.printing_id = o.printing_id), 0) AS copies
      FROM owned_printings o);
)sql",
     R"sql(
ALTER TABLE printings ADD COLUMN price_usd DOUBLE PRECISION;
ALTER TABLE printings ADD COLUMN price_usd_foil DOUBLE PRECISION;
ALTER TABLE catalogue_state ADD COLUMN history_version BIGINT NOT NULL DEFAULT 0;
CREATE TABLE price_history (
  printing_id BIGINT NOT NULL REFERENCES printings(id) ON DELETE CASCADE,
  day BIGINT NOT NULL,
  eur BIGINT,
  eur_foil BIGINT,
  usd BIGINT,
  usd_foil BIGINT,
  PRIMARY KEY (printing_id, day)
);
INSERT INTO price_history (printing_id, day, eur, eur_foil)
  SELECT id,
         COALESCE((SELECT prices_date FROM catalogue_state)::date,
                  (now() AT TIME ZONE 'UTC')::date) - DATE '1970-01-01',
         round(price_eur * 100)::bigint, round(price_eur_foil * 100)::bigint
    FROM printings WHERE price_eur IS NOT NULL OR price_eur_foil IS NOT NULL;
CREATE TABLE ownership_log (
  user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  printing_id BIGINT NOT NULL REFERENCES printings(id) ON DELETE CASCADE,
  day BIGINT NOT NULL,
  copies BIGINT NOT NULL,
  foil BIGINT NOT NULL,
  PRIMARY KEY (user_id, printing_id, day)
);
INSERT INTO ownership_log (user_id, printing_id, day, copies, foil)
  SELECT user_id, printing_id, day, copies, LEAST(foil, copies) FROM (
    SELECT o.user_id, o.printing_id, o.foil,
           (now() AT TIME ZONE 'UTC')::date - DATE '1970-01-01' AS day,
           o.unassigned + COALESCE((SELECT SUM(a.quantity) FROM allocations a
             WHERE a.user_id = o.user_id AND a.printing_id = o.printing_id), 0) AS copies
      FROM owned_printings o) AS held;
)sql"},
    // The finish a wish is for: its price alert looks at the foil prices or at the plain ones.
    {R"sql(
ALTER TABLE wishlist_items ADD COLUMN foil INTEGER NOT NULL DEFAULT 0;
)sql",
     R"sql(
ALTER TABLE wishlist_items ADD COLUMN foil BIGINT NOT NULL DEFAULT 0;
)sql"},
    // The copies of an owned printing in lots: copies alike in finish, condition, language,
    // purchase and flags. The owned counts stay what the lists and statistics read; the lots
    // add up to them. Copies owned before get a plain lot and a foil one, without details.
    {R"sql(
CREATE TABLE collection_lots (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL,
  printing_id INTEGER NOT NULL,
  finish TEXT NOT NULL CHECK (finish IN ('nonfoil', 'foil', 'etched')),
  condition TEXT,
  language TEXT,
  purchase_price REAL,
  purchase_currency TEXT,
  purchase_date TEXT,
  signed INTEGER NOT NULL DEFAULT 0,
  altered INTEGER NOT NULL DEFAULT 0,
  proxy INTEGER NOT NULL DEFAULT 0,
  quantity INTEGER NOT NULL CHECK (quantity > 0),
  FOREIGN KEY (user_id, printing_id) REFERENCES owned_printings(user_id, printing_id)
    ON DELETE CASCADE
);
CREATE INDEX collection_lots_owned ON collection_lots(user_id, printing_id);
INSERT INTO collection_lots (user_id, printing_id, finish, quantity)
  SELECT user_id, printing_id, finish, quantity FROM (
    SELECT user_id, printing_id, 'nonfoil' AS finish, copies - MIN(foil, copies) AS quantity
      FROM (SELECT o.user_id, o.printing_id, o.foil, o.unassigned + COALESCE((SELECT
              SUM(a.quantity) FROM allocations a WHERE a.user_id = o.user_id AND
              a.printing_id = o.printing_id), 0) AS copies FROM owned_printings o)
    UNION ALL
    SELECT user_id, printing_id, 'foil', MIN(foil, copies)
      FROM (SELECT o.user_id, o.printing_id, o.foil, o.unassigned + COALESCE((SELECT
              SUM(a.quantity) FROM allocations a WHERE a.user_id = o.user_id AND
              a.printing_id = o.printing_id), 0) AS copies FROM owned_printings o))
  WHERE quantity > 0;
)sql",
     R"sql(
CREATE TABLE collection_lots (
  id BIGSERIAL PRIMARY KEY,
  user_id BIGINT NOT NULL,
  printing_id BIGINT NOT NULL,
  finish TEXT COLLATE "C" NOT NULL CHECK (finish IN ('nonfoil', 'foil', 'etched')),
  condition TEXT COLLATE "C",
  language TEXT COLLATE "C",
  purchase_price DOUBLE PRECISION,
  purchase_currency TEXT COLLATE "C",
  purchase_date TEXT COLLATE "C",
  signed BIGINT NOT NULL DEFAULT 0,
  altered BIGINT NOT NULL DEFAULT 0,
  proxy BIGINT NOT NULL DEFAULT 0,
  quantity BIGINT NOT NULL CHECK (quantity > 0),
  FOREIGN KEY (user_id, printing_id) REFERENCES owned_printings (user_id, printing_id)
    ON DELETE CASCADE
);
CREATE INDEX collection_lots_owned ON collection_lots (user_id, printing_id);
INSERT INTO collection_lots (user_id, printing_id, finish, quantity)
  SELECT user_id, printing_id, finish, quantity FROM (
    SELECT user_id, printing_id, 'nonfoil' AS finish, copies - LEAST(foil, copies) AS quantity
      FROM (SELECT o.user_id, o.printing_id, o.foil, o.unassigned + COALESCE((SELECT
              SUM(a.quantity) FROM allocations a WHERE a.user_id = o.user_id AND
              a.printing_id = o.printing_id), 0) AS copies FROM owned_printings o) AS held
    UNION ALL
    SELECT user_id, printing_id, 'foil', LEAST(foil, copies)
      FROM (SELECT o.user_id, o.printing_id, o.foil, o.unassigned + COALESCE((SELECT
              SUM(a.quantity) FROM allocations a WHERE a.user_id = o.user_id AND
              a.printing_id = o.printing_id), 0) AS copies FROM owned_printings o) AS held
  ) AS lots
  WHERE quantity > 0;
)sql"},
    // Every import a user made, and what the printings it changed held before it, so that it
    // can be undone as a whole.
    {R"sql(
CREATE TABLE import_records (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at TEXT NOT NULL,
  file_name TEXT,
  lines INTEGER NOT NULL,
  copies INTEGER NOT NULL,
  skipped INTEGER NOT NULL,
  undone_at TEXT,
  before TEXT NOT NULL
);
CREATE INDEX import_records_user ON import_records(user_id, id);
)sql",
     R"sql(
CREATE TABLE import_records (
  id BIGSERIAL PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at TEXT COLLATE "C" NOT NULL,
  file_name TEXT,
  lines BIGINT NOT NULL,
  copies BIGINT NOT NULL,
  skipped BIGINT NOT NULL,
  undone_at TEXT COLLATE "C",
  before TEXT NOT NULL
);
CREATE INDEX import_records_user ON import_records (user_id, id);
)sql"},
    // A deck's entries lie on a board (main, sideboard, commander or maybe), one entry a card and
    // board, and may name the printing the user prefers. The two flags stay, kept from the board.
    // The entries of a card are found by it (what other decks use of it). A public deck has the
    // slug of its page (none had one before: they become private).
    {R"sql(
CREATE TABLE deck_cards_boards (
  id INTEGER PRIMARY KEY,
  deck_id INTEGER NOT NULL REFERENCES decks(id) ON DELETE CASCADE,
  card_id INTEGER NOT NULL REFERENCES cards(id),
  quantity INTEGER NOT NULL CHECK (quantity > 0),
  is_sideboard INTEGER NOT NULL DEFAULT 0,
  is_commander INTEGER NOT NULL DEFAULT 0,
  board TEXT NOT NULL DEFAULT 'main'
    CHECK (board IN ('main', 'sideboard', 'commander', 'maybe')),
  printing_id INTEGER REFERENCES printings(id) ON DELETE SET NULL,
  UNIQUE (deck_id, card_id, board)
);
INSERT INTO deck_cards_boards (id, deck_id, card_id, quantity, is_sideboard, is_commander, board)
  SELECT MIN(id), deck_id, card_id, SUM(quantity), board = 'sideboard', board = 'commander', board
    FROM (SELECT id, deck_id, card_id, quantity,
                 CASE WHEN is_commander <> 0 THEN 'commander'
                      WHEN is_sideboard <> 0 THEN 'sideboard' ELSE 'main' END AS board
            FROM deck_cards)
   GROUP BY deck_id, card_id, board;
DROP TABLE deck_cards;
ALTER TABLE deck_cards_boards RENAME TO deck_cards;
CREATE INDEX deck_cards_deck ON deck_cards(deck_id);
CREATE INDEX deck_cards_card ON deck_cards(card_id);
ALTER TABLE decks ADD COLUMN public_slug TEXT;
CREATE UNIQUE INDEX decks_public_slug ON decks(public_slug);
UPDATE decks SET is_public = 0;
)sql",
     R"sql(
ALTER TABLE deck_cards
  ADD COLUMN board TEXT COLLATE "C" NOT NULL DEFAULT 'main'
    CHECK (board IN ('main', 'sideboard', 'commander', 'maybe')),
  ADD COLUMN printing_id BIGINT REFERENCES printings(id) ON DELETE SET NULL;
UPDATE deck_cards SET board = CASE WHEN is_commander <> 0 THEN 'commander'
                                   WHEN is_sideboard <> 0 THEN 'sideboard' ELSE 'main' END;
UPDATE deck_cards d SET quantity = d.quantity + (SELECT SUM(o.quantity) FROM deck_cards o
    WHERE o.deck_id = d.deck_id AND o.card_id = d.card_id AND o.board = d.board AND o.id > d.id)
  WHERE EXISTS (SELECT 1 FROM deck_cards o WHERE o.deck_id = d.deck_id AND o.card_id = d.card_id
                  AND o.board = d.board AND o.id > d.id)
    AND NOT EXISTS (SELECT 1 FROM deck_cards o WHERE o.deck_id = d.deck_id
                      AND o.card_id = d.card_id AND o.board = d.board AND o.id < d.id);
DELETE FROM deck_cards d WHERE EXISTS (SELECT 1 FROM deck_cards o WHERE o.deck_id = d.deck_id
    AND o.card_id = d.card_id AND o.board = d.board AND o.id < d.id);
UPDATE deck_cards SET is_sideboard = CASE WHEN board = 'sideboard' THEN 1 ELSE 0 END,
                      is_commander = CASE WHEN board = 'commander' THEN 1 ELSE 0 END;
ALTER TABLE deck_cards DROP CONSTRAINT deck_cards_deck_id_card_id_is_sideboard_is_commander_key;
ALTER TABLE deck_cards ADD UNIQUE (deck_id, card_id, board);
CREATE INDEX deck_cards_card ON deck_cards (card_id);
ALTER TABLE decks ADD COLUMN public_slug TEXT COLLATE "C";
CREATE UNIQUE INDEX decks_public_slug ON decks (public_slug);
UPDATE decks SET is_public = 0;
)sql"},
    // A wish names how many copies are wanted.
    {R"sql(
ALTER TABLE wishlist_items ADD COLUMN quantity INTEGER NOT NULL DEFAULT 1;
)sql",
     R"sql(
ALTER TABLE wishlist_items ADD COLUMN quantity INTEGER NOT NULL DEFAULT 1
  CHECK (quantity BETWEEN 1 AND 250);
)sql"},
}};

// SQLite keeps the version in the file header; PostgreSQL in a one-row table.
int schemaVersion(Connection& connection) {
    // The version lives in a different place for each store. SQLite is tested for by name and
    // returns from inside this branch; any other dialect falls through to the PostgreSQL
    // statements below. setSchemaVersion splits the same way, and the two must agree on the place,
    // or migrate would read a number that was not the one last written.
    if (connection.dialect() == Dialect::Sqlite) {
        // user_version is an integer SQLite reserves in the database header for the application
        // and does not interpret itself. It is 0 in a newly created database, which here means
        // that no step has run, so a new file needs no special case.
        auto stmt = connection.prepare("PRAGMA user_version");
        stmt.step();
        return static_cast<int>(stmt.i64(0));
    }
    // Reading the version also creates its table, since a new PostgreSQL database has nowhere to
    // keep the number. IF NOT EXISTS lets this run at each call of migrate. It has to come before
    // the SELECT below, which would fail on a missing table, and setSchemaVersion counts on it
    // too, as it deletes and inserts without creating anything. migrate calls this before it opens
    // the transaction of the first step, so the table does not depend on that step succeeding.
    connection.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    // MAX without GROUP BY gives one row whatever the table holds. With the single row that
    // setSchemaVersion leaves, it is simply that number. For a table just created it is a row
    // holding NULL, not an empty result, and that NULL has to read as 0 for the steps to start at
    // the first one.
    auto stmt = connection.prepare("SELECT MAX(version) FROM schema_version");
    // Without a row the answer is 0, the same number that stands for a database with no steps
    // applied. The cast narrows a small count: the column is a 32-bit INTEGER and the values
    // written to it are counts of steps.
    return stmt.step() ? static_cast<int>(stmt.i64(0)) : 0;
}

// Records how many steps the database has had, replacing the earlier number. It checks nothing,
// neither that the number grows nor that the step has run; migrate keeps that rule by calling it
// straight after the step's text. It must be called inside the step's transaction, because the
// number is true only if the changes it counts are kept as well.
void setSchemaVersion(Connection& connection, int version) {
    // The same split as in schemaVersion: SQLite by name, everything else as PostgreSQL. A further
    // dialect would need its own branch in both functions, and its own text in Step.
    if (connection.dialect() == Dialect::Sqlite) {
        connection.exec("PRAGMA user_version = " + std::to_string(version));
        // Leaving here keeps the statements below away from SQLite, where schemaVersion does not
        // create a schema_version table and the DELETE would fail.
        return;
    }
    // Deleting first and then inserting leaves exactly one row, whether the table was empty or
    // already held a number: going from 4 to 5, the row 4 goes and the row 5 comes. An UPDATE
    // alone would change nothing on the first run, when there is no row yet. Because migrate calls
    // this inside a transaction, other connections see the old row until the commit and not an
    // empty table in between. The number is part of the text because PostgreSQL takes no
    // parameters for several statements sent together.
    connection.exec("DELETE FROM schema_version; INSERT INTO schema_version VALUES (" +
                    std::to_string(version) + ")");
}

} // namespace

// Applies the outstanding steps one by one and returns the version the database ends with. A
// database at version 11 runs the entries at index 11 and 12 and returns 13; one already at 13
// runs nothing and returns 13. One with a higher number, say 15, is left alone and 15 comes back,
// so a caller can tell that it is ahead of this list. An exception thrown by a step leaves before
// its commit, while the steps before it are already committed, so the next call resumes at the
// failed one.
int migrate(Connection& connection) {
    // The stored number is read once, ahead of the loop. From then on the local variable is the
    // count, raised by one for each step and written back each time, so it matches the store after
    // every commit.
    int version = schemaVersion(connection);
    // The length of kSteps is the newest version, so appending a step is enough to make existing
    // databases run it, with no separate constant to raise. The size is cast to int so that both
    // sides of the comparison are signed.
    while (version < static_cast<int>(kSteps.size())) {
        Transaction tx(connection);
        // With n steps applied, index n is the first one not yet applied: version 4 selects the
        // fifth entry, which adds the digital columns. The loop condition keeps the index below
        // the array's size. The cast only turns the int into the array's index type.
        const Step& step = kSteps[static_cast<std::size_t>(version)];
        // The whole text goes to exec in one call, and the order inside it matters. When decks
        // move to boards, two entries of a card flagged commander, one of them also sideboard,
        // become one: with quantities 1 and 2, the entry with the lower id ends up with 3.
        // PostgreSQL's text has to add up the quantities before it deletes the higher ids, and
        // must have removed the duplicates before the new UNIQUE is added. When lots are created,
        // 5 copies with a foil count of 2 give lots of 3 and 2; a foil count of 7 is capped at 5.
        connection.exec(connection.dialect() == Dialect::Sqlite ? step.sqlite : step.postgres);
        // Raised before it is stored, since the version counts finished steps. Storing the old
        // number would make the next start run the same step again, and its CREATE TABLE or ADD
        // COLUMN would fail on what is already there.
        ++version;
        // Written before the commit, in the same transaction as the step. Committed separately, a
        // stop between the two would leave a changed schema with the old number, or a new number
        // without its change.
        setSchemaVersion(connection, version);
        // The changes and the new number become permanent together here. The next pass opens a
        // fresh transaction and can rely on the tables and columns this step made.
        tx.commit();
    }
    // Equal to the length of kSteps after a full run, or the stored number unchanged when the loop
    // had nothing to do.
    return version;
}

} // namespace lumora::db
