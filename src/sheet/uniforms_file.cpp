#include "uniforms_file.h"

#include <charconv>
#include <fstream>
#include <iostream>

#include "uniform_source.h"

namespace pelworth::sheet {

namespace {

std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::vector<double> readUniforms(std::istream& in, const std::string& name) {
    std::vector<double> values;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = trimmed(line);
        if (text.empty()) continue;
        const std::string where = name + ":" + std::to_string(number) + ": ";
        double u = 0;
        const auto [end, error] =
            std::from_chars(text.data(), text.data() + text.size(), u, std::chars_format::general);
        if (error != std::errc() || end != text.data() + text.size()) {
            throw UniformsFileError(where + "'" + text + "' is not a decimal number");
        }
        if (!isUniform(u)) throw UniformsFileError(where + text + " is outside [0, 1)");
        values.push_back(u);
    }
    if (in.bad()) throw UniformsFileError(name + ": read error");
    return values;
}

std::string uniformsFileName(const std::string& path) {
    return path == "-" ? "standard input" : path;
}

std::vector<double> readUniformsFile(const std::string& path) {
    if (path == "-") return readUniforms(std::cin, uniformsFileName(path));
    std::ifstream file(path);
    if (!file) throw UniformsFileError(path + ": cannot be opened for reading");
    return readUniforms(file, path);
}

}  // namespace pelworth::sheet
