/*
 * Converts between Unicode text and code page 932 through iconv, one character at a time, so that
 * a bad character costs one substitute and the rest still comes through. Both directions open a
 * converter, cut the input into units and pass each to Iconv::convert. If iconv cannot open the
 * pair of encodings, both fall back to Latin-1.
 */
#include "platform/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace kv {

namespace {
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (valid())
            iconv_close(m_cd);
    }
    // A copy would close the same descriptor a second time.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // Converts one unit; returns false when it cannot be converted.
    bool convert(const char* in, size_t inLen, std::string& out)
    {
        // Resets the conversion state, so a unit that failed cannot affect the next one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::vector<char> buf(inLen * 4 + 8);
        char* inPtr = const_cast<char*>(in);
        size_t inLeft = inLen;
        char* outPtr = buf.data();
        size_t outLeft = buf.size();
        if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
            return false;
        out.append(buf.data(), buf.size() - outLeft);
        return true;
    }

private:
    iconv_t m_cd;
};
}  // namespace

QByteArray ToCp932(const QString& text)
{
    Iconv cv("CP932", "UTF-8");
    QByteArray result;
    if (!cv.valid())
        return text.toLatin1();
    // Convert code point by code point so an unmappable one becomes "?".
    for (int i = 0; i < text.size();) {
        // A surrogate pair goes as one unit, so an emoji gives one "?" and not two.
        int len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray utf8 = text.mid(i, len).toUtf8();
        std::string out;
        if (cv.convert(utf8.constData(), static_cast<size_t>(utf8.size()), out))
            result.append(out.data(), static_cast<qsizetype>(out.size()));
        else
            result.append('?');
        i += len;
    }
    return result;
}

QString FromCp932(const QByteArray& bytes)
{
    Iconv cv("UTF-8", "CP932");
    if (!cv.valid())
        return QString::fromLatin1(bytes);
    QString result;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        // A lead byte takes the next byte with it: 82 A0 is one unit, while B1, a half-width
        // katakana, stands alone.
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        // A lead byte at the very end goes alone, fails to convert and becomes U+FFFD.
        const qsizetype len = (lead && i + 1 < n) ? 2 : 1;
        std::string out;
        if (cv.convert(bytes.constData() + i, static_cast<size_t>(len), out))
            result += QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
        else
            result += QChar(0xFFFD);
        i += len;
    }
    return result;
}

}  // namespace kv
