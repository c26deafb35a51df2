#!/usr/bin/env bash
# A fuzz campaign over the whole drink-list import, outside the test suite: damaged copies of
# a Jet file written from a small drink list, each imported as the program imports it.
# Usage: bench/fuzz_import.sh BIN_DIR [COUNT [SECONDS [SEED]]]
#   defaults: 100000 copies, 24 hours at most, seed 20261213. Run it at low priority:
#   nice -n 19 bench/fuzz_import.sh build/bin
set -euo pipefail
bin=$1
count=${2:-100000}
seconds=${3:-86400}
seed=${4:-20261213}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sqlite3 "$work/source.sqlite" < "$(dirname "$0")/source_tables.sql"
sqlite3 "$work/source.sqlite" <<'SQL'
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 360)
INSERT INTO Drinks SELECT i, 'Drink ' || i || ' ' || char(1055, 1080, 1074, 1086), 1 + i % 20,
    '2 oz (60 ml) gin' || char(13, 10) || '1 oz (30 ml) lime juice',
    printf('%.*c', 50 + i * 7, 'x') FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO Glasses SELECT i, 'Glass ' || i, 'glass' || i || '.gif' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 18)
INSERT INTO DrinkCategories SELECT i, 'Category ' || i FROM n;
INSERT INTO DrinkLookup SELECT ID, 1 + ID % 18 FROM Drinks;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9)
INSERT INTO ToastCategories SELECT i, 'Toasts ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 90)
INSERT INTO Toasts SELECT i, i % 10, 'Cheers number ' || i FROM n;
SQL
"$bin/tappolin-jetwriter" "$work/source.sqlite" "$work/good.mdb" --data-date 2026-01-01
QT_QPA_PLATFORM=offscreen "$bin/bench_fuzz_import" "$work/good.mdb" "$work/source.sqlite" \
    "$seed" "$count" "$seconds"
