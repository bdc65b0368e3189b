// TestBytes.cpp - the appenders, the byte sink and the TIFF builder of the tests.
#include "TestBytes.h"
#include <cstring>

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::string Utf8As(const std::string& utf8, int unit, bool bigEndian, bool mark)
{
    std::string out;
    auto put = [&](uint32_t unitValue) {
        for (int i = 0; i < unit; i++) out += (char)(unitValue >> 8 * (bigEndian ? unit - 1 - i : i));
    };
    if (mark) put(0xFEFF);
    for (size_t i = 0; i < utf8.size();) {
        const uint8_t lead = (uint8_t)utf8[i];
        const int more = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        uint32_t c = more == 0 ? lead : lead & (0x3F >> more);
        for (int k = 1; k <= more && i + k < utf8.size(); k++) c = c << 6 | ((uint8_t)utf8[i + k] & 0x3F);
        i += 1 + more;
        if (unit == 2 && c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

void PutLe16(Bytes& b, unsigned v)
{
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
}

void PutLe32(Bytes& b, uint32_t v)
{
    PutLe16(b, v & 0xFFFF);
    PutLe16(b, v >> 16);
}

void PutBe16(Bytes& b, unsigned v)
{
    b.push_back((uint8_t)(v >> 8));
    b.push_back((uint8_t)v);
}

void PutBe32(Bytes& b, uint32_t v)
{
    PutBe16(b, v >> 16);
    PutBe16(b, v & 0xFFFF);
}

// ---------------------------------------------------------------------------------------------------------
// ByteSink
// ---------------------------------------------------------------------------------------------------------
void ByteSink::Put16(unsigned v)
{
    if (m_little) PutLe16(m_data, v);
    else PutBe16(m_data, v);
}

void ByteSink::Put32(uint32_t v)
{
    if (m_little) PutLe32(m_data, v);
    else PutBe32(m_data, v);
}

void ByteSink::PutBytes(const void* p, size_t n)
{
    const uint8_t* b = (const uint8_t*)p;
    m_data.insert(m_data.end(), b, b + n);
}

void ByteSink::PutText(const char* s, bool terminate)
{
    PutBytes(s, strlen(s) + (terminate ? 1 : 0));
}

void ByteSink::Patch16(size_t at, unsigned v)
{
    m_data[at + (m_little ? 0 : 1)] = (uint8_t)(v & 0xFF);
    m_data[at + (m_little ? 1 : 0)] = (uint8_t)(v >> 8);
}

void ByteSink::Patch32(size_t at, uint32_t v)
{
    Patch16(at + (m_little ? 0 : 2), v & 0xFFFF);
    Patch16(at + (m_little ? 2 : 0), v >> 16);
}

// ---------------------------------------------------------------------------------------------------------
// TiffBuilder
// ---------------------------------------------------------------------------------------------------------
static int type_size(unsigned type)
{
    switch (type) {
    case 3:
    case 8: return 2;
    case 4:
    case 9:
    case 11: return 4;
    case 5:
    case 10:
    case 12: return 8;
    default: return 1;
    }
}

int TiffBuilder::AddIfd()
{
    m_ifds.emplace_back();
    return (int)m_ifds.size() - 1;
}

int TiffBuilder::AddBlob(const Bytes& data)
{
    m_blobs.push_back(data);
    return (int)m_blobs.size() - 1;
}

void TiffBuilder::Short(int ifd, unsigned tag, std::vector<unsigned> values)
{
    ByteSink s(m_little);
    for (unsigned v : values) s.Put16(v);
    Raw(ifd, tag, 3, (uint32_t)values.size(), s.Data());
}

void TiffBuilder::Long(int ifd, unsigned tag, std::vector<uint32_t> values)
{
    ByteSink s(m_little);
    for (uint32_t v : values) s.Put32(v);
    Raw(ifd, tag, 4, (uint32_t)values.size(), s.Data());
}

void TiffBuilder::Rational(int ifd, unsigned tag, std::vector<std::pair<int32_t, int32_t>> values, bool is_signed)
{
    ByteSink s(m_little);
    for (auto& v : values) s.Put32((uint32_t)v.first), s.Put32((uint32_t)v.second);
    Raw(ifd, tag, is_signed ? 10 : 5, (uint32_t)values.size(), s.Data());
}

void TiffBuilder::Ascii(int ifd, unsigned tag, const std::string& text)
{
    Bytes b(text.begin(), text.end());
    b.push_back(0);
    Raw(ifd, tag, 2, (uint32_t)b.size(), b);
}

void TiffBuilder::Raw(int ifd, unsigned tag, unsigned type, uint32_t count, const Bytes& data)
{
    Entry e;
    e.tag = tag, e.type = type, e.count = count, e.data = data;
    m_ifds[ifd].entries[tag] = e;
}

void TiffBuilder::IfdOffsets(int ifd, unsigned tag, std::vector<int> ifds)
{
    Entry e;
    e.tag = tag, e.type = 4, e.count = (uint32_t)ifds.size(), e.ifd_refs = ifds;
    m_ifds[ifd].entries[tag] = e;
}

void TiffBuilder::BlobOffsets(int ifd, unsigned tag, std::vector<int> blobs, uint32_t add)
{
    Entry e;
    e.tag = tag, e.type = 4, e.count = (uint32_t)blobs.size(), e.blob_refs = blobs, e.add = add;
    m_ifds[ifd].entries[tag] = e;
}

void TiffBuilder::BlobValue(int ifd, unsigned tag, int blob, unsigned type, uint32_t count)
{
    Entry e;
    e.tag = tag, e.type = type, e.count = count ? count : (uint32_t)m_blobs[blob].size(), e.blob_value = blob;
    m_ifds[ifd].entries[tag] = e;
}

void TiffBuilder::_Put(Bytes& out, size_t at, uint32_t v, int size) const
{
    for (int i = 0; i < size; i++) {
        const int shift = m_little ? 8 * i : 8 * (size - 1 - i);
        out[at + i] = (uint8_t)(v >> shift);
    }
}

Bytes TiffBuilder::Build()
{
    auto value_size = [](const Entry& e) -> size_t {
        if (e.blob_value >= 0) return 0;  // the blob itself holds the value
        return (size_t)type_size(e.type) * e.count;
    };
    std::vector<uint32_t> ifd_pos(m_ifds.size());
    size_t pos = 8;
    for (size_t i = 0; i < m_ifds.size(); i++) {
        ifd_pos[i] = (uint32_t)pos;
        pos += 2 + 12 * m_ifds[i].entries.size() + 4;
        for (auto& kv : m_ifds[i].entries)
            if (value_size(kv.second) > 4) pos += (value_size(kv.second) + 1) & ~(size_t)1;
    }
    m_blobPos.assign(m_blobs.size(), 0);
    for (size_t b = 0; b < m_blobs.size(); b++) {
        m_blobPos[b] = (uint32_t)pos;
        pos += (m_blobs[b].size() + 1) & ~(size_t)1;
    }
    Bytes out(pos, 0);
    out[0] = out[1] = m_little ? 'I' : 'M';
    _Put(out, 2, m_magic, 2);
    _Put(out, 4, m_ifds.empty() ? 0 : ifd_pos[m_first], 4);
    for (size_t i = 0; i < m_ifds.size(); i++) {
        const Ifd& ifd = m_ifds[i];
        size_t at = ifd_pos[i];
        _Put(out, at, (uint32_t)ifd.entries.size(), 2);
        size_t extra = at + 2 + 12 * ifd.entries.size() + 4;
        _Put(out, extra - 4, ifd.next >= 0 ? ifd_pos[ifd.next] : 0, 4);
        at += 2;
        for (auto& kv : ifd.entries) {
            const Entry& e = kv.second;
            Bytes value = e.data;
            if (!e.ifd_refs.empty() || !e.blob_refs.empty()) {
                value.assign(4 * e.count, 0);
                for (size_t k = 0; k < e.ifd_refs.size(); k++) _Put(value, 4 * k, ifd_pos[e.ifd_refs[k]], 4);
                for (size_t k = 0; k < e.blob_refs.size(); k++)
                    _Put(value, 4 * k, m_blobPos[e.blob_refs[k]] + e.add, 4);
            }
            _Put(out, at, e.tag, 2);
            _Put(out, at + 2, e.type, 2);
            _Put(out, at + 4, e.count, 4);
            if (e.blob_value >= 0) {
                _Put(out, at + 8, m_blobPos[e.blob_value], 4);
            } else if (value.size() > 4) {
                _Put(out, at + 8, (uint32_t)extra, 4);
                memcpy(&out[extra], value.data(), value.size());
                extra += (value.size() + 1) & ~(size_t)1;
            } else if (!value.empty()) {
                memcpy(&out[at + 8], value.data(), value.size());
            }
            at += 12;
        }
    }
    for (size_t b = 0; b < m_blobs.size(); b++)
        if (!m_blobs[b].empty()) memcpy(&out[m_blobPos[b]], m_blobs[b].data(), m_blobs[b].size());
    return out;
}
