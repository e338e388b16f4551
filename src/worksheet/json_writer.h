#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "problem.h"
#include "sheet.h"
#include "sink.h"
#include "worked_steps.h"

namespace pelworth::worksheet {

// One JSON Lines object, keys in the order level, lines, answer, x; no line break. A
// `version` ("A", …) follows the level when given; with `steps`, a key "steps" follows x: a
// list of {"do": note, "eq": line}.
std::string toJson(const Problem& problem, std::string_view version = {},
                   const std::vector<Step>* steps = nullptr);

// Sheets as JSON Lines, one object per problem, each written as soon as it is made, with
// the version of its sheet when there are several; with a key of steps, each problem's steps
// are worked out as it is written. The answers are in every object: a key adds nothing else.
class JsonWriter final : public SheetWriter {
  public:
    JsonWriter(Key key, Sink& sink) : steps_(key == Key::steps), sink_(sink) {}
    void begin(Sheet heading) override { version_ = std::move(heading.version); }
    void add(Problem problem) override;
    void finish() override {}

  private:
    bool steps_;
    std::string version_;
    Sink& sink_;
};

}  // namespace pelworth::worksheet
