#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>

// The CRC-16 of LHA archives (polynomial 0x8005, reflected, starting at 0), by table: the
// archives the tests write reach hundreds of megabytes, bit by bit that took seconds.
namespace LhaCrc {

constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
        table[i] = quint16(crc);
    }
    return table;
}

inline constexpr std::array<quint16, 256> table = makeTable();

inline quint16 update(quint16 crc, const char *data, std::size_t size)
{
    const quint16 *entries = table.data();
    for (const char *end = data + size; data != end; ++data)
        crc = quint16((crc >> 8) ^ entries[(crc ^ quint8(*data)) & 0xFF]);
    return crc;
}

} // namespace LhaCrc
