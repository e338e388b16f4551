// pelworth.wasm's catalogue: every list the web app shows (the levels and the drill's ring, the
// practice's level modes, the formats and every choice with its label), as catalogue.h
// describes it, answered at pelworth_result() as every call of core_abi.cpp is.

#include "abi_result.h"
#include "catalogue.h"

extern "C" {

__attribute__((export_name("pelworth_catalogue"))) void pelworthCatalogue() {
    pelworth::web::abiResult() = pelworth::worksheet::catalogueJson();
}

}  // extern "C"
