#!/usr/bin/env bash
# Import of a Jet file with 100,000 drinks: the program's whole import (bench_import: reader
# process, checks, new database, backup, rename) beside mdb-export of the same tables piped
# into the sqlite3 command-line tool's .import. Prints both times, their ratio and the peak
# memory of each.
# Usage: bench/import.sh BIN_DIR
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sqlite3 "$work/source.sqlite" < "$(dirname "$0")/source_tables.sql"
sqlite3 "$work/source.sqlite" <<'SQL'
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO Drinks SELECT i, 'Drink number ' || i, 1 + i % 20,
    '2 oz (60 ml) gin' || char(13, 10) || '1 oz (30 ml) lime juice' || char(13, 10) || '1/2 oz (15 ml) syrup',
    'Shake with ice and strain into a chilled glass. Garnish with a twist of lime peel.' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO Glasses SELECT i, 'Glass ' || i, 'glass' || i || '.gif' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15)
INSERT INTO DrinkCategories SELECT i, 'Category ' || i FROM n;
INSERT INTO DrinkLookup SELECT ID, 1 + ID % 15 FROM Drinks;
INSERT INTO ToastCategories VALUES (0, 'Toasts');
INSERT INTO Toasts VALUES (1, 0, 'Cheers!');
SQL
"$bin/tappolin-jetwriter" "$work/source.sqlite" "$work/drinks.mdb" --data-date 2026-01-01

# Each run: wall seconds and peak resident kilobytes, from GNU time.
measure() {
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null
    cat "$work/time"
}
ours() {
    "$bin/bench_import" "$work/drinks.mdb"
}
reference() {
    rm -f "$work/reference.sqlite"
    cat >"$work/reference.sh" <<SH
set -e
for table in Glasses DrinkCategories Drinks DrinkLookup ToastCategories Toasts DataInfo; do
    mdb-export "$work/drinks.mdb" "\$table" > "$work/\$table.csv"
    sqlite3 "$work/reference.sqlite" ".import --csv $work/\$table.csv \$table"
done
SH
    measure bash "$work/reference.sh"
}
best() { # the fastest of three runs
    for _ in 1 2 3; do "$1"; done | sort -n | head -1
}
read -r ours_s ours_kb < <(best ours)
# The reader on its own: its peak as a child of the program would count the forked program.
ours_reader_kb=$(measure "$bin/tappolin-mdb-import" "$work/drinks.mdb" "$work/read.sqlite" | cut -d' ' -f2)
read -r ref_s ref_kb < <(best reference)
echo "Import of a Jet file with 100,000 drinks ($(du -h "$work/drinks.mdb" | cut -f1))"
python3 - "$ours_s" "$ours_kb" "$ours_reader_kb" "$ref_s" "$ref_kb" <<'PY'
import sys
ours, ours_kb, reader_kb, ref, ref_kb = float(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
print(f"  our import {ours:.2f} s, peak {ours_kb / 1024:.1f} MiB in the program, {reader_kb / 1024:.1f} MiB in its reader")
print(f"  mdb-export | sqlite3 .import {ref:.2f} s, peak {ref_kb / 1024:.1f} MiB (largest single process)")
print(f"  ratio {ours / ref:.2f} (goal: at most 0.5)\n")
PY
