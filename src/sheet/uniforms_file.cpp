/*
 * Reads replayed uniform values, one decimal number per line, from a file or from standard input.
 * UniformsFile pulls chunks with POSIX read into a fixed buffer, and nextLine cuts them into
 * lines. next skips blank lines, parses every other line with parseUniform and counts the values
 * it returns. At the end of input it throws UniformsExhausted with that count. Errors are
 * UniformsFileErrors that begin with the file's printable name and, for a bad line, add its
 * number.
 */
#include "uniforms_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "quoting.h"

namespace pelworth::sheet {

using worksheet::kShownName;
using worksheet::printable;
using worksheet::quoted;

namespace {

constexpr std::size_t kBufferSize = 64UL * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    // Strips spaces, tabs and carriage returns, so values from a file with CRLF line ends read
    // cleanly.
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The power of ten of the leading digit of a decimal number as from_chars reads it (2 for
// 123.4, -3 for 0.00123e0), or nothing when every digit is 0. The exponent saturates, so
// that no text overflows it.
std::optional<long long> leadingPower(std::string_view text) {
    constexpr long long kFar = 1'000'000'000;
    if (text.starts_with('-')) text.remove_prefix(1);
    const std::size_t exponentAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    std::optional<long long> power;
    // For 0.00123 the point is at index 1, so place starts at 0 and falls to -3 over the three
    // zeros, skipping the point, before the 1 sets the power.
    long long place = static_cast<long long>(point) - 1;  // of the next digit
    for (const char ch : mantissa) {
        if (ch == '.') continue;
        if (ch != '0') {
            power = place;
            break;
        }
        --place;
    }
    if (!power || exponentAt == std::string_view::npos) return power;
    std::string_view exponent = text.substr(exponentAt + 1);
    const bool negative = exponent.starts_with('-');
    if (negative || exponent.starts_with('+')) exponent.remove_prefix(1);
    long long value = 0;
    // The text has already passed from_chars, so the exponent holds only digits; capping at kFar
    // keeps a very long exponent from overflowing.
    for (const char ch : exponent) value = std::min(kFar, value * 10 + (ch - '0'));
    return *power + (negative ? -value : value);
}

}  // namespace

ParsedUniform parseUniform(std::string_view text) {
    double u = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), u, std::chars_format::general);
    // An out-of-range result still counts as a number: from_chars then leaves u at 0, and the
    // leading power decides what the text meant. "inf" and "nan" parse but are rejected as not
    // finite.
    const bool number = error != std::errc::invalid_argument && end == text.data() + text.size();
    if (!number || (error == std::errc() && !std::isfinite(u))) {
        return {0, quoted(text) + " is not a decimal number"};
    }
    const std::optional<long long> power = leadingPower(text);
    const bool belowOne = !power || *power < 0;
    if (error == std::errc::result_out_of_range) {
        // Too small for a double: as close to 0 as it gets.
        if (belowOne) return {0.0, {}};
        return {0, printable(text) + " is outside [0, 1)"};
    }
    // 0.99999999999999999999 is below 1 as written, but from_chars rounds it to 1.0, so it gets
    // its own message. A written 1 has power 0 and falls to the range check instead.
    if (u == 1.0 && belowOne) return {0, printable(text) + " rounds to 1, which is not below 1"};
    if (!isUniform(u)) return {0, printable(text) + " is outside [0, 1)"};
    return {u, {}};
}

std::string uniformsFileName(const std::string& path) {
    return path == "-" ? "standard input" : printable(path, kShownName);
}

UniformsFile::UniformsFile(const std::string& path)
    : name_(uniformsFileName(path)), buffer_(kBufferSize) {
    if (path == "-") return;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) fail(std::string(": cannot be opened for reading: ") + std::strerror(errno));
    // Set only after open succeeds. With '-' nothing is opened, so the destructor leaves standard
    // input open.
    ownsFd_ = true;
}

UniformsFile::~UniformsFile() {
    if (ownsFd_) ::close(fd_);
}

void UniformsFile::fail(const std::string& where) const { throw UniformsFileError(name_ + where); }

bool UniformsFile::nextLine(std::string_view& line) {
    for (;;) {
        const char* const first = buffer_.data() + start_;
        const std::size_t pending = end_ - start_;
        const void* const found = std::memchr(first, '\n', pending);
        const std::size_t length =
            found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - first)
                             : pending;
        // Checked before any further read, even when no newline has arrived yet, so an overlong
        // line fails as soon as the buffer holds more than the limit. The line has not been
        // counted yet, hence lineNumber_ + 1.
        if (length > kMaxUniformsLine) {
            fail(":" + std::to_string(lineNumber_ + 1) + ": the line is longer than " +
                 std::to_string(kMaxUniformsLine) + " characters");
        }
        if (found != nullptr || (atEnd_ && pending > 0)) {
            ++lineNumber_;
            line = {first, length};
            start_ += std::min(pending, length + 1);
            return true;
        }
        if (atEnd_) return false;
        // Moves the unread part to the front before each read, so a line split across reads stays
        // contiguous. This overwrites the previously returned view, which is valid only until the
        // next call.
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(start_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
        end_ = pending;
        start_ = 0;
        const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail(std::string(": cannot be read: ") + std::strerror(errno));
        atEnd_ = got == 0;
        end_ += static_cast<std::size_t>(got);
    }
}

double UniformsFile::next() {
    std::string_view line;
    while (nextLine(line)) {
        // Editors on Windows save UTF-8 with a byte-order mark, which is no part of a value.
        if (lineNumber_ == 1 && line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
        const std::string_view text = trimmed(line);
        if (text.empty()) continue;
        const ParsedUniform parsed = parseUniform(text);
        // Blank lines are skipped but still counted, so the reported number is the line's number
        // in the file.
        if (!parsed.error.empty()) fail(":" + std::to_string(lineNumber_) + ": " + parsed.error);
        ++used_;
        return parsed.value;
    }
    throw UniformsExhausted(used_);
}

}  // namespace pelworth::sheet
