#include "thrown.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>

#include "options.h"

namespace pelworth::web {

namespace {

// The layout of the Itanium C++ ABI's __si_class_type_info, the type_info of a class with one
// public non-virtual base at offset 0. Every exception the core and the parser throw is such a
// class, derived step by step from std::exception.
struct SingleBaseTypeInfo {
    const void* vtable;
    const char* name;
    const std::type_info* base;
};

bool hasSingleBase(const std::type_info& type) {
    return std::strcmp(typeid(type).name(), "N10__cxxabiv120__si_class_type_infoE") == 0;
}

// Whether `type` is `wanted` or derives from it through single bases.
bool derivesFrom(const std::type_info* type, const std::type_info& wanted) {
    while (type != nullptr) {
        if (*type == wanted) return true;
        if (!hasSingleBase(*type)) return false;
        type = reinterpret_cast<const SingleBaseTypeInfo*>(type)->base;
    }
    return false;
}

}  // namespace

}  // namespace pelworth::web

using pelworth::web::derivesFrom;
using pelworth::web::Thrown;

// The two entries of the C++ runtime that a throw calls, which wasm32's libc++abi leaves out:
// their names are the ABI's. The object is never freed: the program or the instance ends
// with it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void* __cxa_allocate_exception(std::size_t size) noexcept {
    void* object = std::malloc(size);
    if (object == nullptr) pelworth::web::endThrown(Thrown::failure, "out of memory");
    return object;
}

// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type,
                                         void (* /*destructor*/)(void*)) {
    if (!derivesFrom(type, typeid(std::exception))) {
        pelworth::web::endThrown(Thrown::failure, "an unknown error");
    }
    // A single base at offset 0 all the way down: the object is its std::exception.
    const auto* error = static_cast<const std::exception*>(object);
    const Thrown kind =
        derivesFrom(type, typeid(pelworth::sheet::UsageError)) ? Thrown::usage : Thrown::failure;
    pelworth::web::endThrown(kind, error->what());
}
