// kestrelog-xlsreader: reads the first sheet of an .xls file with freexl and writes its cells
// to standard output in frames. It runs as a process of its own, under limits set by the
// program, so that a hostile file that makes freexl read out of bounds harms nothing but
// this short-lived process.
//
// A frame: one type byte, a 32-bit little-endian payload length, the payload.
//   'H' rows (u32), columns (u16) of the first sheet
//   'C' row (u32, from 1), column (u16, from 1), kind (u8), value:
//       kind 1 a number (8 bytes, IEEE double, little-endian); 2 a text; 3 a date
//       "YYYY-MM-DD"; 4 a date and time "YYYY-MM-DD HH:MM:SS"; 5 a time "HH:MM:SS" (UTF-8)
//   'E' why the file cannot be read (u8): 1 not an .xls file, 2 protected by a password,
//       3 no sheet, 4 the first sheet cannot be read, 5 a cell cannot be read
//   'D' the end of a complete read
#include <freexl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

void put(char type, const std::string& payload)
{
    const auto n = static_cast<std::uint32_t>(payload.size());
    const unsigned char head[5] = {static_cast<unsigned char>(type), static_cast<unsigned char>(n),
                                   static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n >> 16),
                                   static_cast<unsigned char>(n >> 24)};
    std::fwrite(head, 1, sizeof head, stdout);
    std::fwrite(payload.data(), 1, payload.size(), stdout);
}

void u32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(v >> (8 * i)));
}

void u16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
}

int refuse(const void* handle, unsigned char code)
{
    if (handle)
        freexl_close(handle);
    put('E', std::string(1, static_cast<char>(code)));
    std::fflush(stdout);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    // Nothing the program had open is this reader's business.
    close_range(3, ~0U, 0);
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    const void* handle = nullptr;
    if (freexl_open(argv[1], &handle) != FREEXL_OK)
        return refuse(handle, 1);
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return refuse(handle, 2);
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        return refuse(handle, 3);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return refuse(handle, 4);
    std::string frame;
    u32(frame, rows);
    u16(frame, columns);
    put('H', frame);

    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                return refuse(handle, 5);
            frame.clear();
            u32(frame, r + 1);
            u16(frame, static_cast<std::uint16_t>(c + 1));
            switch (value.type) {
            case FREEXL_CELL_INT:
            case FREEXL_CELL_DOUBLE: {
                const double number =
                    value.type == FREEXL_CELL_INT ? double(value.value.int_value) : value.value.double_value;
                std::uint64_t bits = 0;
                std::memcpy(&bits, &number, sizeof bits);
                frame.push_back(1);
                for (int i = 0; i < 8; ++i)
                    frame.push_back(static_cast<char>(bits >> (8 * i)));
                break;
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                const char kind = value.type == FREEXL_CELL_DATE ? 3
                    : value.type == FREEXL_CELL_DATETIME         ? 4
                    : value.type == FREEXL_CELL_TIME             ? 5
                                                                 : 2;
                frame.push_back(kind);
                if (value.value.text_value)
                    frame.append(value.value.text_value);
                break;
            }
            default:
                continue;
            }
            put('C', frame);
        }
    }
    freexl_close(handle);
    put('D', std::string());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
