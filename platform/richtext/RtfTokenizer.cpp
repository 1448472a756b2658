#include "RtfTokenizer.h"

#include <algorithm>
#include <climits>

namespace platform {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    // A loop, not recursion: NUL bytes and broken escapes are skipped however many follow.
    for (;;) {
        RtfToken t;
        const qsizetype n = data_.size();
        // Line ends between tokens mean nothing.
        while (pos_ < n && (data_[pos_] == '\r' || data_[pos_] == '\n'))
            ++pos_;
        t.offset = pos_;
        if (pos_ >= n)
            return t;

        const char c = data_[pos_];
        if (c == '{') { ++pos_; t.kind = RtfToken::GroupStart; return t; }
        if (c == '}') { ++pos_; t.kind = RtfToken::GroupEnd; return t; }
        if (c != '\\') {
            const qsizetype start = pos_;
            while (pos_ < n) {
                const char d = data_[pos_];
                if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n' || d == '\0')
                    break;
                ++pos_;
            }
            if (pos_ == start) { // a NUL byte: skip it
                ++pos_;
                continue;
            }
            t.kind = RtfToken::Text;
            t.word = data_.sliced(start, pos_ - start);
            return t;
        }

        ++pos_; // backslash
        if (pos_ >= n) {
            truncated_ = true;
            return t;
        }
        const char d = data_[pos_];
        if (!isLetter(d)) {
            ++pos_;
            if (d == '\'') {
                const int hi = pos_ < n ? hexValue(data_[pos_]) : -1;
                const int lo = pos_ + 1 < n ? hexValue(data_[pos_ + 1]) : -1;
                if (hi < 0 || lo < 0) {
                    if (pos_ + 1 >= n) { // the input ends inside the escape: nothing of it is text
                        truncated_ = true;
                        pos_ = n;
                    }
                    continue; // a broken escape: drop it, keep going with what follows
                }
                pos_ += 2;
                t.kind = RtfToken::HexByte;
                t.byte = static_cast<unsigned char>(hi * 16 + lo);
                return t;
            }
            t.kind = RtfToken::ControlSymbol;
            // "\<CR><LF>" is a paragraph mark, as "\par".
            t.symbol = (d == '\r' || d == '\n') ? '\n' : d;
            return t;
        }
        return controlWord(t);
    }
}

RtfToken RtfTokenizer::controlWord(RtfToken t)
{
    const qsizetype n = data_.size();
    const qsizetype start = pos_;
    while (pos_ < n && isLetter(data_[pos_]))
        ++pos_;
    t.kind = RtfToken::ControlWord;
    t.word = data_.sliced(start, std::min<qsizetype>(pos_ - start, 32));

    bool negative = false;
    if (pos_ < n && data_[pos_] == '-' && pos_ + 1 < n && isDigit(data_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < n && isDigit(data_[pos_])) {
        long long value = 0;
        while (pos_ < n && isDigit(data_[pos_])) {
            if (value <= INT_MAX)
                value = value * 10 + (data_[pos_] - '0');
            ++pos_;
        }
        if (negative)
            value = -value;
        t.param = int(std::clamp<long long>(value, INT_MIN, INT_MAX));
        t.hasParam = true;
    }
    if (pos_ < n && data_[pos_] == ' ')
        ++pos_;

    if (t.word == "bin" && t.hasParam && t.param > 0) {
        const qsizetype want = t.param;
        const qsizetype have = std::min(want, n - pos_);
        if (have < want)
            truncated_ = true;
        t.kind = RtfToken::Binary;
        t.word = data_.sliced(pos_, have);
        pos_ += have;
    }
    return t;
}

} // namespace platform
