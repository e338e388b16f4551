#pragma once

#include <string>
#include <string_view>

namespace pelworth::worksheet {

// Where a writer puts the bytes of a sheet: a file that the program opened, standard output,
// or memory. Writers write as they go and never close it: whoever gave the sink decides
// whether what was written is kept.
class Sink {
  public:
    virtual ~Sink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// The bytes in memory, for a program that hands them on whole (the window's dialog, tests).
class StringSink final : public Sink {
  public:
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace pelworth::worksheet
