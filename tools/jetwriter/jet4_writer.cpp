#include "jet4_writer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace jet {

namespace {

constexpr std::size_t kPageSize = 4096;
constexpr std::size_t kPageHeader = 14; // type, flags, free space, owner, 0, row count
constexpr std::size_t kMaxRow = kPageSize - kPageHeader - 2;
constexpr unsigned kMaxRowsPerPage = 255;
constexpr std::size_t kTextChars = 255;   // longer texts become Memo columns
constexpr std::size_t kInlineMemo = 1024; // longer memos go to LVAL pages
constexpr std::size_t kLvalChunk = 4000;  // bytes of a memo per LVAL row

using Bytes = std::vector<std::uint8_t>;
using Page = std::array<std::uint8_t, kPageSize>;

enum Type : std::uint8_t {
    Integer = 0x03,
    Long = 0x04,
    Double = 0x07,
    Text = 0x0A,
    Ole = 0x0B,
    Memo = 0x0C
};

constexpr std::uint32_t kCatalogPage = 2; // the catalog's definition, in every Jet file
constexpr std::uint32_t kMapPage = 3;
constexpr std::uint32_t kCatalogDataPage = 4;
constexpr std::uint32_t kFirstFreePage = 5;
constexpr std::int64_t kSystemObject = 0x80000002; // catalog flags
constexpr std::uint16_t kNamesChunk = 0x80;
constexpr std::uint16_t kPropertyBlock = 0x00;

bool isFixed(Type type)
{
    return type == Integer || type == Long || type == Double;
}

std::uint16_t fixedSize(Type type)
{
    return type == Integer ? 2 : type == Long ? 4 : 8;
}

void put16(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value)
{
    put16(at, value & 0xFFFF);
    put16(at + 2, value >> 16);
}

std::uint16_t get16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

void append16(Bytes& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void append32(Bytes& bytes, std::uint32_t value)
{
    append16(bytes, value & 0xFFFF);
    append16(bytes, value >> 16);
}

void appendUcs2(Bytes& bytes, const std::u16string& text)
{
    for (const char16_t unit : text)
        append16(bytes, unit);
}

// Jet 4's "compressed unicode": FF FE, then one byte per character. Only for texts whose
// characters all lie in U+0001..U+00FF, so that no 0x00 byte (which would switch modes)
// ever appears; both readers mishandle the switched mode for some characters.
Bytes encodeText(const std::u16string& text, bool compressible)
{
    Bytes bytes;
    const bool narrow = std::all_of(text.begin(), text.end(),
                                    [](char16_t unit) { return unit != 0 && unit < 0x100; });
    if (compressible && narrow && !text.empty()) {
        bytes = {0xFF, 0xFE};
        for (const char16_t unit : text)
            bytes.push_back(static_cast<std::uint8_t>(unit));
    } else {
        appendUcs2(bytes, text);
    }
    return bytes;
}

// The header page's bytes 0x18..0x97 are scrambled with RC4 under a fixed key.
void rc4(std::uint8_t* data, std::size_t length)
{
    const std::array<std::uint8_t, 4> key = {0xC7, 0xDA, 0x39, 0x6B};
    std::array<std::uint8_t, 256> state{};
    for (unsigned i = 0; i < 256; ++i)
        state[i] = static_cast<std::uint8_t>(i);
    unsigned j = 0;
    for (unsigned i = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % key.size()]) & 0xFF;
        std::swap(state[i], state[j]);
    }
    unsigned x = 0;
    j = 0;
    for (std::size_t n = 0; n < length; ++n) {
        x = (x + 1) & 0xFF;
        j = (j + state[x]) & 0xFF;
        std::swap(state[x], state[j]);
        data[n] ^= state[(state[x] + state[j]) & 0xFF];
    }
}

struct ColumnLayout
{
    std::u16string name;
    Type type = Long;
    std::uint16_t number = 0;
    std::uint16_t varIndex = 0;
    std::uint16_t fixedOffset = 0;
    std::uint16_t size = 0;
};

struct TableLayout
{
    std::u16string name;
    bool system = false;
    std::vector<ColumnLayout> columns;
    std::uint16_t fixedBytes = 0;
    std::uint16_t varCount = 0;
    std::uint32_t tdefPage = 0;
    std::vector<std::uint32_t> dataPages;
    std::size_t usedMapAt = 0; // where the TDEF keeps its map pointers
    std::vector<std::size_t> memoMapsAt;
};

std::u16string widen(const std::string& utf8)
{
    std::u16string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(extra) + 1;
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

Type chooseType(const Table& table, std::size_t column)
{
    bool anyValue = false, anyReal = false, anyText = false, anyBytes = false, wide = false;
    std::size_t longest = 0;
    for (const auto& row : table.rows) {
        const Value& value = row[column];
        if (std::holds_alternative<std::monostate>(value))
            continue;
        anyValue = true;
        if (const auto* number = std::get_if<std::int64_t>(&value))
            wide = wide || *number < INT32_MIN || *number > INT32_MAX;
        else if (std::holds_alternative<double>(value))
            anyReal = true;
        else if (const auto* text = std::get_if<std::u16string>(&value))
            anyText = true, longest = std::max(longest, text->size());
        else
            anyBytes = true;
    }
    if (anyBytes)
        return Ole;
    if (anyText)
        return longest <= kTextChars ? Text : Memo;
    if (anyReal || wide)
        return Double;
    if (anyValue)
        return Long;
    std::string declared =
        column < table.declaredTypes.size() ? table.declaredTypes[column] : std::string();
    std::transform(declared.begin(), declared.end(), declared.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (declared.find("INT") != std::string::npos)
        return Long;
    if (declared.find("REAL") != std::string::npos || declared.find("DOUB") != std::string::npos)
        return Double;
    return Text;
}

std::u16string asText(const Value& value)
{
    if (const auto* text = std::get_if<std::u16string>(&value))
        return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return widen(std::to_string(*number));
    if (const auto* number = std::get_if<double>(&value)) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", *number);
        return widen(buffer);
    }
    return {};
}

// Access's property data of a table (what Access keeps in MSysObjects.LvProp): "MR2", a
// chunk naming the properties used, then a chunk of properties for the table itself (named
// "") and one for each described column. Each property: its length, a flag, its type, the
// index of its name, the length of its value, the value.
Bytes propertyData(const Table& table)
{
    Bytes data = {'M', 'R', '2', 0};
    auto chunk = [&data](std::uint16_t type, const Bytes& body) {
        append32(data, static_cast<std::uint32_t>(6 + body.size()));
        append16(data, type);
        data.insert(data.end(), body.begin(), body.end());
    };
    const std::u16string property = u"Description";
    Bytes names;
    append16(names, static_cast<std::uint32_t>(2 * property.size()));
    appendUcs2(names, property);
    chunk(kNamesChunk, names);
    auto block = [&chunk](const std::u16string& name, const std::u16string& description) {
        Bytes body;
        append32(body, static_cast<std::uint32_t>(6 + 2 * name.size()));
        append16(body, static_cast<std::uint32_t>(2 * name.size()));
        appendUcs2(body, name);
        Bytes value;
        appendUcs2(value, description);
        append16(body, static_cast<std::uint32_t>(8 + value.size()));
        body.push_back(0); // not a DDL property
        body.push_back(Text);
        append16(body, 0); // the name's index: "Description"
        append16(body, static_cast<std::uint32_t>(value.size()));
        body.insert(body.end(), value.begin(), value.end());
        chunk(kPropertyBlock, body);
    };
    if (!table.description.empty())
        block(u"", table.description);
    for (const std::string& column : table.columns) {
        const auto described = table.columnDescriptions.find(column);
        if (described != table.columnDescriptions.end())
            block(widen(column), described->second);
    }
    return data;
}

class Writer
{
public:
    void write(const std::string& path, const std::vector<Table>& tables)
    {
        pages_.assign(kFirstFreePage, Page{});
        writeHeader(pages_[0]);
        startDataPage(1, 0, false); // an empty data page, as Jet files have
        // The catalog's rows and the usage maps near the start, as Jet keeps them: a file cut
        // short loses tables, not always its list of tables.
        startDataPage(kMapPage, 0, false);
        mapCursor_ = kMapPage;
        startDataPage(kCatalogDataPage, kCatalogPage, false);

        TableLayout catalog = layout(u"MSysObjects",
                                     {{u"Id", Long},
                                      {u"ParentId", Long},
                                      {u"Name", Text},
                                      {u"Type", Integer},
                                      {u"Flags", Long},
                                      {u"LvProp", Ole}},
                                     true);
        catalog.tdefPage = kCatalogPage;
        catalog.dataPages.push_back(kCatalogDataPage);

        std::vector<TableLayout> layouts;
        // The catalog lists itself, a system table, as in every Jet file: libmdb's tools find
        // it by name there.
        std::vector<std::vector<Value>> catalogRows = {{std::int64_t{catalog.tdefPage},
                                                        std::int64_t{0x0F000001},
                                                        catalog.name,
                                                        std::int64_t{1},
                                                        std::int64_t{kSystemObject},
                                                        {}}};
        for (const Table& table : tables) {
            std::vector<std::pair<std::u16string, Type>> columns;
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                columns.emplace_back(widen(table.columns[c]), chooseType(table, c));
            TableLayout user = layout(widen(table.name), columns, false);
            user.tdefPage = newPage();
            writeRows(user, table.rows);
            writeTdef(user, table.rows.size());
            const bool described = !table.description.empty() || !table.columnDescriptions.empty();
            catalogRows.push_back({std::int64_t{user.tdefPage}, std::int64_t{0x0F000001}, user.name,
                                   std::int64_t{1}, std::int64_t{0},
                                   described ? Value(propertyData(table)) : Value()});
            layouts.push_back(std::move(user));
        }
        writeRows(catalog, catalogRows, kCatalogDataPage);
        writeTdef(catalog, catalogRows.size());
        layouts.push_back(std::move(catalog));

        // The usage maps are written last, when every table's data pages are known.
        const std::uint32_t emptyMap = addMapRow({});
        for (TableLayout& table : layouts) {
            Page& tdef = pages_[table.tdefPage];
            put32(&tdef[55], addMapRow(table.dataPages));
            put32(&tdef[59], emptyMap);
            for (const std::size_t at : table.memoMapsAt) {
                put32(&tdef[at], emptyMap);
                put32(&tdef[at + 4], emptyMap);
            }
        }

        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const Page& page : pages_)
            out.write(reinterpret_cast<const char*>(page.data()), kPageSize);
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + path);
    }

private:
    static void writeHeader(Page& page)
    {
        page[0] = 0x00;
        page[1] = 0x01;
        std::memcpy(&page[4], "Standard Jet DB", 16);
        page[0x14] = 0x01;          // Jet 4
        put16(&page[0x3C], 1252);   // code page
        put32(&page[0x3E], 0);      // database key 0: pages are not encrypted
        put16(&page[0x6E], 0x0409); // general sort order
        rc4(&page[0x18], 128);
    }

    std::uint32_t newPage()
    {
        if (pages_.size() >= 0xFFFFFF)
            throw std::runtime_error("the database would be too large");
        pages_.emplace_back();
        return static_cast<std::uint32_t>(pages_.size() - 1);
    }

    void startDataPage(std::uint32_t number, std::uint32_t owner, bool lval)
    {
        Page& page = pages_[number];
        page.fill(0);
        page[0] = 0x01;
        page[1] = 0x01;
        put16(&page[2], kPageSize - kPageHeader);
        if (lval)
            std::memcpy(&page[4], "LVAL", 4);
        else
            put32(&page[4], owner);
    }

    // Adds a row to the cursor's page, opening a new page when it is full. Returns the
    // row's page/row pointer.
    std::uint32_t addRow(std::uint32_t& cursor, std::uint32_t owner, bool lval, const Bytes& row,
                         std::vector<std::uint32_t>* opened = nullptr)
    {
        if (row.size() > kMaxRow)
            throw std::runtime_error("a row is longer than a page can hold");
        auto fits = [&](std::uint32_t number) {
            const Page& page = pages_[number];
            return get16(&page[12]) < kMaxRowsPerPage && get16(&page[2]) >= row.size() + 2;
        };
        if (cursor == 0 || !fits(cursor)) {
            cursor = newPage();
            startDataPage(cursor, owner, lval);
            if (opened != nullptr)
                opened->push_back(cursor);
        }
        Page& page = pages_[cursor];
        const unsigned count = get16(&page[12]);
        const std::size_t lowest =
            count == 0 ? kPageSize : get16(&page[kPageHeader + 2 * std::size_t{count - 1}]);
        const std::size_t start = lowest - row.size();
        std::memcpy(&page[start], row.data(), row.size());
        put16(&page[kPageHeader + 2 * std::size_t{count}], static_cast<std::uint32_t>(start));
        put16(&page[12], count + 1);
        put16(&page[2],
              static_cast<std::uint32_t>(start - (kPageHeader + 2 * std::size_t{count + 1})));
        return cursor << 8 | count;
    }

    // A type 0 usage map: the first page, then one bit per page from there.
    std::uint32_t addMapRow(const std::vector<std::uint32_t>& pages)
    {
        Bytes row(5 + 64, 0);
        if (!pages.empty()) {
            const std::uint32_t first = pages.front();
            const std::uint32_t span = pages.back() - first + 1;
            if (span > (kMaxRow - 5) * 8)
                throw std::runtime_error("a table spans too many pages for its usage map");
            row.resize(std::max<std::size_t>(row.size(), 5 + (span + 7) / 8), 0);
            put32(&row[1], first);
            for (const std::uint32_t page : pages)
                row[5 + (page - first) / 8] |= static_cast<std::uint8_t>(1 << ((page - first) % 8));
        }
        return addRow(mapCursor_, 0, false, row);
    }

    static TableLayout layout(const std::u16string& name,
                              const std::vector<std::pair<std::u16string, Type>>& columns,
                              bool system)
    {
        TableLayout table;
        table.name = name;
        table.system = system;
        for (const auto& [columnName, type] : columns) {
            ColumnLayout column;
            column.name = columnName;
            column.type = type;
            column.number = static_cast<std::uint16_t>(table.columns.size());
            if (isFixed(type)) {
                column.fixedOffset = table.fixedBytes;
                column.size = fixedSize(type);
                table.fixedBytes = static_cast<std::uint16_t>(table.fixedBytes + column.size);
            } else {
                column.varIndex = table.varCount++;
                column.size = type == Text ? 2 * kTextChars : 0;
            }
            table.columns.push_back(column);
        }
        return table;
    }

    // A Memo or OLE value: inline when short, else on long-value pages.
    Bytes longValue(const Bytes& data)
    {
        const auto length = static_cast<std::uint32_t>(data.size());
        Bytes value;
        if (data.size() <= kInlineMemo) {
            append32(value, length | 0x80000000u);
            append32(value, 0);
            append32(value, 0);
            value.insert(value.end(), data.begin(), data.end());
        } else if (data.size() <= kLvalChunk) {
            append32(value, length | 0x40000000u);
            append32(value, addRow(lvalCursor_, 0, true, data));
            append32(value, 0);
        } else {
            // A chain of LVAL rows, each starting with the pointer to the next; written
            // from the last so that each knows its successor.
            std::uint32_t next = 0;
            for (std::size_t end = data.size(); end > 0;) {
                const std::size_t begin = (end - 1) / kLvalChunk * kLvalChunk;
                Bytes chunk;
                append32(chunk, next);
                chunk.insert(chunk.end(), data.begin() + static_cast<std::ptrdiff_t>(begin),
                             data.begin() + static_cast<std::ptrdiff_t>(end));
                next = addRow(lvalCursor_, 0, true, chunk);
                end = begin;
            }
            append32(value, length);
            append32(value, next);
            append32(value, 0);
        }
        return value;
    }

    // Adds the rows to the table's pages, from the page the cursor names (0: a new one).
    void writeRows(TableLayout& table, const std::vector<std::vector<Value>>& rows,
                   std::uint32_t cursor = 0)
    {
        const std::size_t columns = table.columns.size();
        for (const auto& values : rows) {
            Bytes row;
            append16(row, static_cast<std::uint32_t>(columns));
            row.resize(2 + table.fixedBytes, 0);
            Bytes nullMask((columns + 7) / 8, 0);
            std::vector<std::uint16_t> varOffsets;
            for (std::size_t c = 0; c < columns; ++c) {
                const ColumnLayout& column = table.columns[c];
                const Value& value = values[c];
                const bool present = !std::holds_alternative<std::monostate>(value);
                if (present)
                    nullMask[column.number / 8] |=
                        static_cast<std::uint8_t>(1 << (column.number % 8));
                if (isFixed(column.type)) {
                    std::uint8_t* at = &row[2 + column.fixedOffset];
                    if (!present)
                        continue;
                    if (column.type == Double) {
                        const double number =
                            std::holds_alternative<double>(value)
                                ? std::get<double>(value)
                                : static_cast<double>(std::get<std::int64_t>(value));
                        std::memcpy(at, &number, 8);
                    } else if (column.type == Long) {
                        put32(at, static_cast<std::uint32_t>(std::get<std::int64_t>(value)));
                    } else {
                        put16(at, static_cast<std::uint32_t>(std::get<std::int64_t>(value)));
                    }
                    continue;
                }
                varOffsets.push_back(static_cast<std::uint16_t>(row.size()));
                if (!present)
                    continue;
                const Bytes data = column.type == Text ? encodeText(asText(value), true)
                                   : column.type == Memo
                                       ? longValue(encodeText(asText(value), false))
                                       : longValue(std::get<Bytes>(value));
                row.insert(row.end(), data.begin(), data.end());
            }
            append16(row, static_cast<std::uint32_t>(row.size())); // end of the variable data
            for (auto offset = varOffsets.rbegin(); offset != varOffsets.rend(); ++offset)
                append16(row, *offset);
            append16(row, static_cast<std::uint32_t>(varOffsets.size()));
            row.insert(row.end(), nullMask.begin(), nullMask.end());
            addRow(cursor, table.tdefPage, false, row, &table.dataPages);
        }
    }

    void writeTdef(TableLayout& table, std::size_t rowCount)
    {
        Page& page = pages_[table.tdefPage];
        page.fill(0);
        page[0] = 0x02;
        page[1] = 0x01;
        put32(&page[16], static_cast<std::uint32_t>(rowCount));
        page[40] = table.system ? 0x53 : 0x4E;
        const auto columnCount = static_cast<std::uint32_t>(table.columns.size());
        put16(&page[41], columnCount);
        put16(&page[43], table.varCount);
        put16(&page[45], columnCount);
        std::size_t at = 63;
        auto room = [&](std::size_t bytes) {
            if (at + bytes > kPageSize)
                throw std::runtime_error("a table has too many columns");
        };
        for (const ColumnLayout& column : table.columns) {
            room(25);
            std::uint8_t* descriptor = &page[at];
            descriptor[0] = column.type;
            put16(descriptor + 5, column.number);
            put16(descriptor + 7, column.varIndex);
            put16(descriptor + 9, column.number);
            if (column.type == Text || column.type == Memo)
                put16(descriptor + 11, 0x0409);
            descriptor[15] = static_cast<std::uint8_t>((isFixed(column.type) ? 0x01 : 0) | 0x02);
            descriptor[16] = column.type == Text ? 0x01 : 0x00;
            put16(descriptor + 21, column.fixedOffset);
            put16(descriptor + 23, column.size);
            at += 25;
        }
        for (const ColumnLayout& column : table.columns) {
            room(2 + 2 * column.name.size());
            put16(&page[at], static_cast<std::uint32_t>(2 * column.name.size()));
            at += 2;
            for (const char16_t unit : column.name) {
                put16(&page[at], unit);
                at += 2;
            }
        }
        for (const ColumnLayout& column : table.columns) {
            if (column.type != Memo && column.type != Ole)
                continue;
            room(10);
            put16(&page[at], column.number);
            table.memoMapsAt.push_back(at + 2);
            at += 10;
        }
        room(2);
        put16(&page[at], 0xFFFF);
        at += 2;
        put32(&page[8], static_cast<std::uint32_t>(at - 8));
        put16(&page[2], static_cast<std::uint32_t>(kPageSize - at));
    }

    std::vector<Page> pages_;
    std::uint32_t mapCursor_ = 0;
    std::uint32_t lvalCursor_ = 0;
};

} // namespace

void writeJet4(const std::string& path, const std::vector<Table>& tables)
{
    Writer().write(path, tables);
}

} // namespace jet
