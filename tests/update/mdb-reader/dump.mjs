// Prints every user table of a Jet file as JSON, read by mdb-reader: an independent second
// opinion on what tappolin-jetwriter writes. Usage: node dump.mjs FILE.mdb
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const reader = new MDBReader(readFileSync(process.argv[2]));
const tables = {};
for (const name of reader.getTableNames()) {
    const table = reader.getTable(name);
    tables[name] = {
        columns: table.getColumnNames(),
        rows: table.getData().map((row) => table.getColumnNames().map((column) => row[column])),
    };
}
process.stdout.write(JSON.stringify(tables));
