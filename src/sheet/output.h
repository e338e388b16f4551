#pragma once

#include <sys/types.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "sink.h"

namespace pelworth::sheet {

// The output could not be written; the message names the file and the system's reason.
class OutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where a sheet goes. Bytes are buffered and may be written as they are made.
//
// A regular file (or a new name) is written through a temporary file in its folder that is
// renamed over it only once it is complete, so that a failed or interrupted run never leaves
// a half-written file under the requested name; the new file keeps the permission bits, the
// owner and the group of the file it replaces, as far as the process may set them. A
// symbolic link is followed, and the replacement happens at its final target. Anything else
// that exists (a terminal, a device, a pipe) is written straight through, as a shell
// redirection would. "-" and a name of one of the process's open descriptors (/dev/stdout,
// /dev/fd/3, /proc/self/fd/3) are that descriptor, written where it stands: appended to, or
// between what comes before and after it, as a redirection to it left it.
class Output final : public worksheet::Sink {
  public:
    // Standard output.
    Output();
    // Opens `path`, or makes its temporary file. Throws OutputError.
    explicit Output(const std::string& path);
    // A temporary file that was not put in place is removed.
    ~Output() override;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Throws OutputError.
    void write(std::string_view bytes) override;
    // Everything is written: flushes, and renames a temporary file into place. Throws
    // OutputError.
    void commit();
    // The sheet failed: a temporary file is removed; what went straight through stays, as
    // it would on a terminal (the JSON Lines of the problems made).
    void abandon() noexcept;

  private:
    // Writes through a duplicate of `descriptor`. Throws OutputError.
    void useDescriptor(int descriptor);
    void flush();
    void writeAll(std::string_view bytes) const;
    [[noreturn]] void fail(int error) const;
    void removeTemporary() noexcept;

    int fd_ = 1;
    std::string name_;    // as messages show it; empty for standard output
    std::string target_;  // the name the temporary file is renamed to; empty: straight through
    std::string buffer_;
    bool replaces_ = false;  // an existing file, whose mode and owner the new one keeps
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
};

}  // namespace pelworth::sheet
