// The read-back check of a written package; see PackageCheck.h.
#include "platform/xls/PackageCheck.h"

#include "platform/xls/Error.h"

#include <QDir>
#include <QFile>

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace xls {

namespace {

// Reads a little-endian 16-bit value, the byte order of every zip header field. Going through
// unsigned char keeps bytes above 0x7F from sign-extending.
uint16_t u16(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return uint16_t(b[0] | (b[1] << 8));
}

// The 32-bit counterpart of u16. Each byte is widened to uint32_t before the shift, so the top
// byte lands in bits 24 to 31.
uint32_t u32(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

// What the central directory records for one member; the member's local header and data are
// checked against these values.
struct Entry {
    QByteArray name;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint32_t localOffset = 0;
};

// The root element's name from the first bytes of an XML part: the first
// tag that is neither a declaration nor a comment.  Empty when the root
// closes itself ("<sst .../>"), which leaves nothing to look for at the end.
QByteArray rootName(const QByteArray &head)
{
    qsizetype i = 0;
    while ((i = head.indexOf('<', i)) >= 0) {
        const char next = i + 1 < head.size() ? head.at(i + 1) : '\0';
        // Declarations ("<?xml") and comments or doctypes ("<!") are passed over by searching
        // again from the next byte.
        if (next == '?' || next == '!') {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        // The name runs until a space, '>', '/' or line break, so "<worksheet xmlns=...>" gives
        // "worksheet".
        while (end < head.size() && head.at(end) != ' ' && head.at(end) != '>' && head.at(end) != '/'
               && head.at(end) != '\r' && head.at(end) != '\n')
            ++end;
        // The self-closing test looks at the first '>' after the tag's '<'. For example, "<sst
        // count=\"0\"/>" returns empty.
        const qsizetype close = head.indexOf('>', i);
        if (close > 0 && head.at(close - 1) == '/')
            return QByteArray();
        return head.mid(i + 1, end - i - 1);
    }
    return QByteArray();
}

// Holds the open archive for one verification. run() reads the central directory and checks each
// member in turn; every failure leaves through broken() as an exception.
class Checker {
public:
    Checker(const QString &path, const QString &displayName) : file_(path), displayName_(displayName) {}

    void run()
    {
        if (!file_.open(QIODevice::ReadOnly))
            broken("não pôde ser lido de volta");
        const std::vector<Entry> entries = centralDirectory();
        bool workbook = false;
        for (const Entry &e : entries) {
            member(e);
            // The package counts as a workbook only if some entry is named exactly
            // xl/workbook.xml. An archive whose members are all whole still fails without it.
            workbook = workbook || e.name == "xl/workbook.xml";
        }
        if (!workbook)
            broken("não tem a parte xl/workbook.xml");
    }

private:
    // Never returns. It prefixes the part's name when one is given and throws xls::Error naming
    // displayName_, not the path being read.
    [[noreturn]] void broken(const char *what, const QByteArray &part = QByteArray())
    {
        QString detail = QString::fromUtf8(what);
        if (!part.isEmpty())
            detail = QStringLiteral("parte %1 %2").arg(QString::fromUtf8(part), detail);
        throw Error(QStringLiteral("A planilha \"%1\" foi gravada incompleta (%2); verifique o espaço livre em disco.")
                        .arg(QDir::toNativeSeparators(displayName_), detail));
    }

    QByteArray readAt(qint64 offset, qint64 size)
    {
        // A range outside the file is rejected before seeking, so a bad offset or size taken from
        // a header ends as a broken package, not as a short read.
        if (offset < 0 || size < 0 || offset + size > file_.size() || !file_.seek(offset))
            broken("com tamanho errado");
        QByteArray bytes = file_.read(size);
        if (bytes.size() != size)
            broken("com tamanho errado");
        return bytes;
    }

    std::vector<Entry> centralDirectory()
    {
        // The end record is the last thing in the file, after a comment of
        // at most 65535 bytes.
        const qint64 size = file_.size();
        // The end record is 22 bytes, so at most 22 + 65535 bytes are read. A shorter file is read
        // whole.
        const qint64 tailSize = std::min<qint64>(size, 22 + 65535);
        const QByteArray tail = readAt(size - tailSize, tailSize);
        qsizetype end = -1;
        // Scans backwards from the last position where a whole 22-byte record fits, so the
        // signature nearest the end is the one used.
        for (qsizetype i = tail.size() - 22; i >= 0; --i)
            if (u32(tail.constData() + i) == 0x06054b50) {
                end = i;
                break;
            }
        if (end < 0)
            broken("sem o diretório do arquivo zip");
        const char *eocd = tail.constData() + end;
        // In the end record, offset 10 holds the total entry count, 12 the directory's size and 16
        // its offset from the start of the file.
        const uint16_t count = u16(eocd + 10);
        const QByteArray cd = readAt(u32(eocd + 16), u32(eocd + 12));
        std::vector<Entry> entries;
        qsizetype p = 0;
        for (uint16_t n = 0; n < count; ++n) {
            // Each central header is 46 fixed bytes followed by a name, an extra field and a
            // comment. A header that runs past the directory or lacks its signature fails.
            if (p + 46 > cd.size() || u32(cd.constData() + p) != 0x02014b50)
                broken("sem o diretório do arquivo zip");
            const char *h = cd.constData() + p;
            Entry e;
            e.method = u16(h + 10);
            e.crc = u32(h + 16);
            e.compressedSize = u32(h + 20);
            e.size = u32(h + 24);
            e.localOffset = u32(h + 42);
            const uint16_t nameLength = u16(h + 28);
            e.name = cd.mid(p + 46, nameLength);
            p += 46 + nameLength + u16(h + 30) + u16(h + 32);
            entries.push_back(e);
        }
        return entries;
    }

    void member(const Entry &e)
    {
        // The local header is 30 bytes. Its own name and extra lengths, at offsets 26 and 28, may
        // differ from the central ones, so the data offset is computed from them.
        const QByteArray local = readAt(e.localOffset, 30);
        if (u32(local.constData()) != 0x04034b50)
            broken("sem cabeçalho", e.name);
        qint64 offset = qint64(e.localOffset) + 30 + u16(local.constData() + 26) + u16(local.constData() + 28);
        qint64 left = e.compressedSize;
        if (!file_.seek(offset))
            broken("com tamanho errado", e.name);

        z_stream z{};
        const bool deflated = e.method == Z_DEFLATED;
        if (!deflated && e.method != 0)
            broken("comprimida de forma desconhecida", e.name);
        // Negative window bits select raw deflate, the form zip members are stored in, with no
        // zlib header or trailer.
        if (deflated && inflateInit2(&z, -MAX_WBITS) != Z_OK)
            broken("não pôde ser lida", e.name);
        std::vector<char> in(64 * 1024), out(64 * 1024);
        uLong crc = crc32(0L, Z_NULL, 0);
        uint64_t total = 0;
        QByteArray head, last;
        // Every decompressed or stored byte passes through here. It updates the CRC-32 and the
        // total, keeps the first 1024 bytes for rootName, and keeps a sliding window of the last
        // 256 bytes for the closing tag.
        auto take = [&](const char *data, size_t n) {
            crc = crc32(crc, reinterpret_cast<const Bytef *>(data), uInt(n));
            total += n;
            if (head.size() < 1024)
                head.append(data, qsizetype(std::min<size_t>(n, size_t(1024 - head.size()))));
            last.append(data, qsizetype(n));
            if (last.size() > 256)
                last = last.right(256);
        };
        // A stored member has no stream end to reach, so it counts as ended from the start.
        bool ended = !deflated;
        int status = Z_OK;
        while (left > 0 && status != Z_STREAM_END) {
            const qint64 got = file_.read(in.data(), std::min<qint64>(left, qint64(in.size())));
            if (got <= 0)
                break;
            left -= got;
            if (!deflated) {
                take(in.data(), size_t(got));
                continue;
            }
            z.next_in = reinterpret_cast<Bytef *>(in.data());
            z.avail_in = uInt(got);
            // Inflation repeats while the output buffer comes back full, since a full buffer can
            // mean more output is pending for the same input.
            do {
                z.next_out = reinterpret_cast<Bytef *>(out.data());
                z.avail_out = uInt(out.size());
                status = inflate(&z, Z_NO_FLUSH);
                // Z_BUF_ERROR only means no progress was possible with the space given. Any other
                // error frees the stream before throwing.
                if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                    inflateEnd(&z);
                    broken("com dados corrompidos", e.name);
                }
                take(out.data(), out.size() - z.avail_out);
            } while (z.avail_out == 0 && status != Z_STREAM_END);
        }
        if (deflated) {
            ended = status == Z_STREAM_END;
            inflateEnd(&z);
        }
        // A member is whole only when its stream ended, all its compressed bytes were consumed,
        // and both size and CRC match the central entry. A part cut short, for example, leaves
        // total below e.size.
        if (!ended || left != 0 || total != e.size || crc != e.crc)
            broken("com dados corrompidos", e.name);
        if (e.name.endsWith(".xml") || e.name.endsWith(".rels")) {
            const QByteArray root = rootName(head);
            // Trailing whitespace is trimmed, then the kept tail must end with "</" + root + ">",
            // e.g. "</worksheet>". An empty root skips this test.
            if (!root.isEmpty() && !last.trimmed().endsWith("</" + root + ">"))
                broken("cortada antes do fim", e.name);
        }
    }

    QFile file_;
    QString displayName_;
};

}  // namespace

void PackageCheck::verify(const QString &path, const QString &displayName) { Checker(path, displayName).run(); }

}  // namespace xls
