#pragma once
// Each case of a parameterised suite carries a `name`. Given as the suite's
// name generator, CaseName names every test after its case, so the test list
// and failures read "…/standstill" rather than a dump of the case's bytes.
// (A case also prints by its name: a `PrintTo` friend beside the field.)

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    }
};
