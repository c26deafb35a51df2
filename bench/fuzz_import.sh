#!/usr/bin/env bash
# A fuzz campaign over the whole drink-list import, outside the test suite: damaged copies of
# Jet files written from drink lists of several kinds, each imported as the program imports
# it, in folders of the campaign's own (work folders, temporary files) so that anything an
# import leaves behind is seen.
# Usage: bench/fuzz_import.sh BIN_DIR [COUNT [SECONDS [SEED [KEEP]]]]
#   defaults: 100000 copies, 24 hours at most, seed 20261213; copies whose import lost data
#   are kept in the folder KEEP when one is given. Run it at low priority:
#   nice -n 19 bench/fuzz_import.sh build/bin
set -euo pipefail
bin=$1
count=${2:-100000}
seconds=${3:-86400}
seed=${4:-20261213}
keep=()
if [ -n "${5:-}" ]; then
    mkdir -p "$5"
    keep=(--keep "$(realpath "$5")")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/cache" "$work/tmp"
tables=$(dirname "$0")/source_tables.sql

# SOURCE NAME SQL: a drink list from the SQL, written as NAME.mdb.
seed_file() {
    sqlite3 "$work/$1.sqlite" < "$tables"
    sqlite3 "$work/$1.sqlite" <<< "$2"
    "$bin/tappolin-jetwriter" "$work/$1.sqlite" "$work/$1.mdb" --data-date 2026-01-01
}

# N rows 1..N of a table, from a recursive count.
rows() {
    echo "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)"
}

# Descriptions of every table and column, which Jet keeps in the catalog's property data; the
# one of Drinks is long enough to need a chain of long-value pieces.
describe="
CREATE TABLE JetDescriptions (TableName TEXT, ColumnName TEXT, Description TEXT);
INSERT INTO JetDescriptions SELECT m.name, NULL, 'The table ' || m.name
    FROM sqlite_schema m WHERE m.type = 'table' AND m.name <> 'JetDescriptions';
INSERT INTO JetDescriptions SELECT m.name, p.name, 'The column ' || p.name || ' of ' || m.name
    FROM sqlite_schema m, pragma_table_info(m.name) p
    WHERE m.type = 'table' AND m.name <> 'JetDescriptions';
UPDATE JetDescriptions SET Description = printf('%.5000c', 'd')
    WHERE TableName = 'Drinks' AND ColumnName IS NULL;"

# Tables of one page each, with property data.
seed_file small "
$(rows 3) INSERT INTO Glasses SELECT i, 'Glass ' || i, 'glass' || i || '.gif' FROM n;
$(rows 2) INSERT INTO DrinkCategories SELECT i, 'Category ' || i FROM n;
$(rows 5) INSERT INTO Drinks SELECT i, 'Drink ' || i, 1 + i % 3, '1 oz gin', 'Stir' FROM n;
INSERT INTO DrinkLookup SELECT ID, 1 + ID % 2 FROM Drinks;
$(rows 2) INSERT INTO ToastCategories SELECT i, 'Toasts ' || i FROM n;
$(rows 3) INSERT INTO Toasts SELECT i, 1 + i % 2, 'Cheers ' || i FROM n;
$describe"

# Tables of a few pages, text outside ASCII.
seed_file medium "
$(rows 360) INSERT INTO Drinks SELECT i, 'Drink ' || i || ' ' || char(1055, 1080, 1074, 1086),
    1 + i % 20, '2 oz (60 ml) gin' || char(13, 10) || '1 oz (30 ml) lime juice',
    printf('%.*c', 50 + i * 7, 'x') FROM n;
$(rows 20) INSERT INTO Glasses SELECT i, 'Glass ' || i, 'glass' || i || '.gif' FROM n;
$(rows 18) INSERT INTO DrinkCategories SELECT i, 'Category ' || i FROM n;
INSERT INTO DrinkLookup SELECT ID, 1 + ID % 18 FROM Drinks;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9)
INSERT INTO ToastCategories SELECT i, 'Toasts ' || i FROM n;
$(rows 90) INSERT INTO Toasts SELECT i, i % 10, 'Cheers number ' || i FROM n;"

# Tables of many pages.
seed_file large "
$(rows 4000) INSERT INTO Drinks SELECT i, 'Drink ' || i, 1 + i % 40, 'gin ' || i, NULL FROM n;
$(rows 40) INSERT INTO Glasses SELECT i, 'Glass ' || i, 'glass' || i || '.gif' FROM n;
$(rows 200) INSERT INTO DrinkCategories SELECT i, 'Category ' || i FROM n;
INSERT INTO DrinkLookup SELECT ID, 1 + ID % 200 FROM Drinks;
INSERT INTO DrinkLookup SELECT ID, 1 + (ID * 7) % 200 FROM Drinks WHERE ID % 2 = 0;
$(rows 50) INSERT INTO ToastCategories SELECT i, 'Toasts ' || i FROM n;
$(rows 2000) INSERT INTO Toasts SELECT i, 1 + i % 50, 'Cheers ' || i FROM n;"

# Long texts: inline, on one long-value row, and chains of two and three pieces; property
# data in a chain too.
seed_file long "
$(rows 120) INSERT INTO Drinks SELECT i, 'Drink ' || i, 1 + i % 5,
    printf('%.*c', 300 + i * 5, 'i'), printf('%.*c', 200 + i * 50, 'n') FROM n;
$(rows 5) INSERT INTO Glasses SELECT i, 'Glass ' || i, 'glass' || i || '.gif' FROM n;
$(rows 6) INSERT INTO DrinkCategories SELECT i, 'Category ' || i FROM n;
INSERT INTO DrinkLookup SELECT ID, 1 + ID % 6 FROM Drinks;
$(rows 4) INSERT INTO ToastCategories SELECT i, 'Toasts ' || i FROM n;
$(rows 40) INSERT INTO Toasts SELECT i, 1 + i % 4, printf('%.*c', 100 + i * 60, 't') FROM n;
$describe"

XDG_CACHE_HOME="$work/cache" TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen \
    "$bin/bench_fuzz_import" "$seed" "$count" "$seconds" "${keep[@]}" \
    "$work/small.mdb" "$work/medium.mdb" "$work/large.mdb" "$work/long.mdb"
