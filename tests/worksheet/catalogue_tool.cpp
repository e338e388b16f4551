// The native core's catalogue on standard output, for the browser core's to be compared with
// (browser/catalogue.test.mjs).

#include <iostream>

#include "catalogue.h"

int main() {
    std::cout << pelworth::worksheet::catalogueJson();
    return std::cout ? 0 : 1;
}
