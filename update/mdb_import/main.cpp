// tappolin-mdb-import SOURCE.mdb OUTPUT.sqlite: copies the drink tables of a Jet 3 or Jet 4
// file into a new SQLite file, column by column as they are, for the program to check.
//
// libmdb is C code parsing a file the user picked; this runs in a process of its own so
// that a damaged or hostile file can at worst end this process. On failure it prints one
// line "tappolin-mdb-import: REASON" on stderr, removes OUTPUT and ends with status 1.

#include "db/sql_identifier.h"
#include "update/drink_limits.h"

#include <glib.h> // before mdbtools.h, which includes it inside extern "C"

#include <mdbtools.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <strings.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The tables the program reads, the other names of drinks, and the date record an update
// file may carry.
constexpr const char* kTables[] = {"Glasses",     "DrinkCategories", "Drinks",
                                   "DrinkLookup", "ToastCategories", "Toasts",
                                   "OtherNames",  "DataInfo"};

// Raw bytes of one memo: twice the longest text allowed (two bytes a character), with room.
constexpr std::size_t kMaxValueBytes = 1u << 20;
constexpr unsigned kRowMask = 0x1FFF; // row offsets carry flags in the top bits
constexpr const char* kCannotWrite =
    "the copy of the file cannot be written (the disk may be full)";

[[noreturn]] void fail(const std::string& reason)
{
    throw std::runtime_error(reason);
}

// libmdb reports damage it steps over (a row it cannot crack, a page of the wrong kind) only
// as a warning on stderr, and goes on without the data. Those warnings go to a file of their
// own, and any of them fails the read: a file that reads in part would import in part.
class LibraryWarnings
{
public:
    LibraryWarnings()
    {
        ownMessages_ = ::dup(STDERR_FILENO);
        std::FILE* caught = std::tmpfile();
        catching_ =
            ownMessages_ >= 0 && caught != nullptr && ::dup2(::fileno(caught), STDERR_FILENO) >= 0;
    }

    // False when the warnings cannot be told apart: then no damage could be seen.
    bool catching() const { return catching_; }

    // Whether libmdb wrote anything since the last call.
    bool any()
    {
        struct stat status
        {
        };
        const off_t size = ::fstat(STDERR_FILENO, &status) == 0 ? status.st_size : 0;
        const bool grown = size > seen_;
        seen_ = size;
        return grown;
    }

    void reportFailure(const std::string& reason) const
    {
        const std::string line = "tappolin-mdb-import: " + reason + "\n";
        const int to = ownMessages_ >= 0 ? ownMessages_ : STDERR_FILENO;
        if (::write(to, line.data(), line.size()) < 0)
            return;
    }

private:
    int ownMessages_ = -1;
    bool catching_ = false;
    off_t seen_ = 0;
};

std::uint32_t get32(const unsigned char* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Jet 4 text: UCS-2LE, or "compressed" (FF FE, then one byte per character, a 0x00 byte
// switching between one- and two-byte characters). Decoded here rather than by libmdb,
// which turns characters outside the BMP into "??".
std::string jet4Text(const unsigned char* bytes, std::size_t length)
{
    std::u16string units;
    if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        bool oneByte = true;
        for (std::size_t i = 2; i < length;) {
            if (bytes[i] == 0) {
                oneByte = !oneByte;
                ++i;
            } else if (oneByte) {
                units += static_cast<char16_t>(bytes[i++]);
            } else if (i + 1 < length) {
                units += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
                i += 2;
            } else {
                break;
            }
        }
    } else {
        for (std::size_t i = 0; i + 1 < length; i += 2)
            units += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    }
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            appendUtf8(out, 0xFFFD); // a lone surrogate
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::size_t characters(const std::string& utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

long long maxRows(const char* table)
{
    for (const auto& limit : update::limits::kRowLimits)
        if (strcasecmp(limit.table, table) == 0)
            return limit.maxRows;
    return 0;
}

// The most characters a column may hold; 0 for columns the program does not read.
long long maxCharacters(const char* table, const char* column)
{
    for (const auto& limit : update::limits::kTextLimits)
        if (strcasecmp(limit.table, table) == 0 && strcasecmp(limit.column, column) == 0)
            return limit.maxCharacters;
    return 0;
}

class Reader
{
public:
    Reader(MdbHandle* mdb, sqlite3* output, LibraryWarnings& warnings)
        : mdb_(mdb), output_(output), warnings_(warnings),
          pageSize_(static_cast<std::size_t>(mdb->fmt->pg_size)),
          jet3_(mdb->f->jet_version == MDB_VER_JET3)
    {}

    void copyTable(MdbCatalogEntry* entry, const char* name)
    {
        std::unique_ptr<MdbTableDef, decltype(&mdb_free_tabledef)> table(mdb_read_table(entry),
                                                                         &mdb_free_tabledef);
        if (!table || !mdb_read_columns(table.get()))
            fail(std::string("the definition of the table ") + name + " cannot be read");
        const unsigned columns = table->num_cols;
        if (columns == 0 || columns > 255)
            fail(std::string("the table ") + name + " has an impossible number of columns");
        const long long expectedRows = table->num_rows;
        if (expectedRows > maxRows(name))
            fail(std::string("the table ") + name + " holds " + std::to_string(expectedRows) +
                 " rows; a drink database may hold at most " + std::to_string(maxRows(name)));

        std::string create = std::string("CREATE TABLE \"") + name + "\" (";
        std::string insert = std::string("INSERT INTO \"") + name + "\" VALUES (";
        for (unsigned c = 0; c < columns; ++c) {
            const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            for (unsigned before = 0; before < c; ++before) {
                const auto* other =
                    static_cast<MdbColumn*>(g_ptr_array_index(table->columns, before));
                if (strcasecmp(other->name, column->name) == 0)
                    fail(std::string("the definition of the table ") + name +
                         " is damaged: it names two columns alike");
            }
            create += (c ? ", " : "") + db::quotedIdentifier(column->name);
            insert += c ? ", ?" : "?";
        }
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_exec(output_, (create + ")").c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(output_, (insert + ")").c_str(), -1, &prepared, nullptr) !=
                SQLITE_OK)
            fail(std::string("the definition of the table ") + name + " is damaged");
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared,
                                                                             &sqlite3_finalize);

        // Nothing is bound: mdb_fetch_row then only finds the next live row, and the row is
        // cracked again here to see its null mask (libmdb gives Null and "" alike).
        std::vector<MdbField> fields(columns);
        mdb_rewind_table(table.get());
        row_ = 0;
        while (mdb_fetch_row(table.get())) {
            if (++row_ > expectedRows)
                break;
            int start = 0;
            size_t length = 0;
            if (mdb_find_row(mdb_, static_cast<int>(table->cur_row) - 1, &start, &length) != 0)
                fail(std::string("a row of the table ") + name + " is damaged");
            start &= static_cast<int>(kRowMask);
            if (length == 0 || static_cast<std::size_t>(start) + length > pageSize_)
                fail(std::string("a row of the table ") + name + " is damaged");
            if (mdb_crack_row(table.get(), start, length, fields.data()) < 0)
                fail(std::string("a row of the table ") + name + " is damaged");
            for (unsigned c = 0; c < columns; ++c) {
                const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
                bind(statement.get(), static_cast<int>(c) + 1, *column, fields[c], name);
            }
            if (sqlite3_step(statement.get()) != SQLITE_DONE)
                fail(kCannotWrite);
            sqlite3_reset(statement.get());
        }
        // Jet keeps no checksums; a row count that disagrees with the rows found, or a
        // warning from libmdb, is all that shows damage in the data pages.
        if (warnings_.any())
            fail(std::string("the table ") + name + " is damaged: some of its data cannot be read");
        if (row_ != expectedRows)
            fail(std::string("the table ") + name + " is damaged: it should hold " +
                 std::to_string(expectedRows) + " rows, but " +
                 (row_ > expectedRows ? std::string("it has more")
                                      : std::to_string(row_) + " can be read"));
    }

    void execute(const std::string& sql)
    {
        if (sqlite3_exec(output_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(kCannotWrite);
    }

private:
    std::string text(const unsigned char* bytes, std::size_t length)
    {
        if (!jet3_)
            return jet4Text(bytes, length);
        // Jet 3 text is in the file's code page; libmdb converts it.
        std::vector<char> converted(length * 4 + 1);
        const int written = mdb_unicode2ascii(mdb_, reinterpret_cast<const char*>(bytes), length,
                                              converted.data(), converted.size());
        return std::string(converted.data(), static_cast<std::size_t>(std::max(written, 0)));
    }

    // One LVAL row: a copy of its bytes, and the page/row of the next one for chains.
    std::vector<unsigned char> lvalRow(std::uint32_t pageRow)
    {
        void* page = nullptr;
        int offset = 0;
        size_t length = 0;
        if (mdb_find_pg_row(mdb_, static_cast<int>(pageRow), &page, &offset, &length) != 0)
            fail("a long text points to a missing page");
        offset &= static_cast<int>(kRowMask);
        if (length > pageSize_ || static_cast<std::size_t>(offset) + length > pageSize_)
            fail("a long text is damaged");
        const auto* bytes = static_cast<const unsigned char*>(page) + offset;
        return {bytes, bytes + length};
    }

    std::string tooLong(const char* table, const char* column, long long most) const
    {
        return std::string(table) + "." + column + " in row " + std::to_string(row_) +
               " is longer than " + std::to_string(most) +
               " characters, the most a drink database may hold there";
    }

    void bindText(sqlite3_stmt* statement, int index, const std::string& value, const char* column,
                  const char* table)
    {
        const long long most = maxCharacters(table, column);
        if (most > 0 && static_cast<long long>(characters(value)) > most)
            fail(tooLong(table, column, most));
        sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }

    std::vector<unsigned char> memo(const unsigned char* field, std::size_t size,
                                    const char* column, const char* table)
    {
        if (size < 12)
            fail("a long text is damaged");
        const std::uint32_t header = get32(field);
        if ((header & 0x3FFFFFFFu) > kMaxValueBytes) {
            const long long most = maxCharacters(table, column);
            fail(most > 0 ? tooLong(table, column, most)
                          : std::string("a long text in the table ") + table + ", row " +
                                std::to_string(row_) + ", is larger than a drink database holds");
        }
        const std::uint32_t pointer = get32(field + 4);
        if (header & 0x80000000u)
            return {field + 12, field + size};
        if (header & 0x40000000u)
            return lvalRow(pointer);
        if (header & 0xF0000000u)
            fail("a long text is of an unknown kind");
        std::vector<unsigned char> whole;
        std::uint32_t next = pointer;
        // A chain can be no longer than the file has pages; a loop in it would be endless.
        const std::size_t maxLinks = 1 << 24;
        for (std::size_t links = 0; next != 0; ++links) {
            if (links >= maxLinks || whole.size() > kMaxValueBytes)
                fail("a long text is damaged (its pieces run in a loop)");
            const std::vector<unsigned char> row = lvalRow(next);
            if (row.size() < 4)
                fail("a long text is damaged");
            next = get32(row.data());
            whole.insert(whole.end(), row.begin() + 4, row.end());
        }
        if (whole.size() > header)
            whole.resize(header);
        return whole;
    }

    void bind(sqlite3_stmt* statement, int index, const MdbColumn& column, const MdbField& field,
              const char* table)
    {
        if (column.col_type == MDB_BOOL) {
            // A Yes/No value lives in the null mask itself.
            sqlite3_bind_int(statement, index, field.is_null ? 0 : 1);
            return;
        }
        if (field.is_null) {
            sqlite3_bind_null(statement, index);
            return;
        }
        if (field.start < 0 || field.siz < 0 ||
            static_cast<std::size_t>(field.start) + static_cast<std::size_t>(field.siz) > pageSize_)
            fail(std::string("a value in the table ") + table + " lies outside its page");
        const unsigned char* at = mdb_->pg_buf + field.start;
        const auto size = static_cast<std::size_t>(field.siz);
        auto need = [&](std::size_t bytes) {
            if (size < bytes)
                fail(std::string("a value in the table ") + table + " is cut short");
        };
        switch (column.col_type) {
        case MDB_BYTE:
            need(1);
            sqlite3_bind_int(statement, index, at[0]);
            return;
        case MDB_INT:
            need(2);
            sqlite3_bind_int(statement, index, static_cast<std::int16_t>(at[0] | at[1] << 8));
            return;
        case MDB_LONGINT:
            need(4);
            sqlite3_bind_int64(statement, index, static_cast<std::int32_t>(get32(at)));
            return;
        case MDB_MONEY: {
            need(8);
            std::int64_t cents = 0;
            std::memcpy(&cents, at, 8);
            sqlite3_bind_double(statement, index, static_cast<double>(cents) / 10000.0);
            return;
        }
        case MDB_FLOAT: {
            need(4);
            float number = 0;
            std::memcpy(&number, at, 4);
            sqlite3_bind_double(statement, index, number);
            return;
        }
        case MDB_DOUBLE: {
            need(8);
            double number = 0;
            std::memcpy(&number, at, 8);
            sqlite3_bind_double(statement, index, number);
            return;
        }
        case MDB_DATETIME: {
            need(8);
            double days = 0;
            std::memcpy(&days, at, 8);
            if (!(days >= 0.0 && days <= 1e6)) {
                sqlite3_bind_double(statement, index, days);
                return;
            }
            std::tm parts{};
            mdb_date_to_tm(days, &parts);
            char iso[32];
            std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%S", &parts);
            sqlite3_bind_text(statement, index, iso, -1, SQLITE_TRANSIENT);
            return;
        }
        case MDB_TEXT:
            bindText(statement, index, text(at, size), column.name, table);
            return;
        case MDB_MEMO: {
            const std::vector<unsigned char> bytes = memo(at, size, column.name, table);
            bindText(statement, index, text(bytes.data(), bytes.size()), column.name, table);
            return;
        }
        default:
            // Binary, OLE, replication IDs, decimals: kept as raw bytes; no column the
            // program reads may hold them, and the check after reading says so.
            sqlite3_bind_blob64(statement, index, at, size, SQLITE_TRANSIENT);
            return;
        }
    }

    MdbHandle* mdb_;
    sqlite3* output_;
    LibraryWarnings& warnings_;
    std::size_t pageSize_;
    bool jet3_;
    long long row_ = 0; // the row being read, from 1
};

void limitResources()
{
    // A damaged file must not make this process eat the machine; the program also stops
    // it after a time limit.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit memory{2ul << 30, 2ul << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit fileSize{4ul << 30, 4ul << 30};
    setrlimit(RLIMIT_FSIZE, &fileSize);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: tappolin-mdb-import SOURCE.mdb OUTPUT.sqlite\n", stderr);
        return 2;
    }
    limitResources();
    LibraryWarnings warnings;
    const char* output = argv[2];
    std::remove(output);
    sqlite3* database = nullptr;
    MdbHandle* mdb = nullptr;
    int status = 0;
    try {
        if (!warnings.catching())
            fail("no temporary file can be made to read the file safely");
        mdb = mdb_open(argv[1], MDB_NOFLAGS);
        if (mdb == nullptr)
            fail("the file is not a Jet database, or it is damaged");
        if (!mdb_read_catalog(mdb, MDB_TABLE) || warnings.any())
            fail("the file's list of tables cannot be read");
        if (sqlite3_open_v2(output, &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            fail(std::string("cannot create ") + output);
        Reader reader(mdb, database, warnings);
        reader.execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN");
        std::vector<std::string> copied;
        for (unsigned i = 0; i < mdb->catalog->len; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry))
                continue;
            for (const char* name : kTables) {
                if (strcasecmp(entry->object_name, name) != 0)
                    continue;
                if (std::find(copied.begin(), copied.end(), name) != copied.end())
                    fail(std::string("the file holds two tables named ") + name);
                copied.emplace_back(name);
                reader.copyTable(entry, name);
            }
        }
        reader.execute("COMMIT");
    } catch (const std::exception& failure) {
        warnings.reportFailure(failure.what());
        status = 1;
    }
    if (sqlite3_close(database) != SQLITE_OK && status == 0) {
        warnings.reportFailure("the output cannot be written");
        status = 1;
    }
    if (mdb != nullptr)
        mdb_close(mdb);
    if (status != 0)
        std::remove(output);
    return status;
}
