#include "json_writer.h"

#include "json.h"

namespace pelworth::worksheet {

std::string toJson(const Problem& problem, std::string_view version,
                   const std::vector<Step>* steps) {
    text::JsonWriter json;
    json.openObject().key("level").integer(problem.level);
    if (!version.empty()) json.key("version").string(version);
    json.key("lines").openArray();
    for (const std::string& line : problem.lines) json.string(line);
    json.closeArray().key("answer").string(problem.answer).key("x").integer(problem.x);
    if (steps) {
        json.key("steps").openArray();
        for (const Step& step : *steps) {
            json.openObject().key("do").string(step.note).key("eq").string(step.line).closeObject();
        }
        json.closeArray();
    }
    return json.closeObject().take();
}

void JsonWriter::add(Problem problem) {
    if (!steps_) {
        sink_.write(toJson(problem, version_) + '\n');
        return;
    }
    const std::vector<Step> steps = workedSteps(problem.equation);
    sink_.write(toJson(problem, version_, &steps) + '\n');
}

}  // namespace pelworth::worksheet
