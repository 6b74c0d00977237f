#pragma once
// The name generator of every parameterised suite: a test is named after its
// case as the case prints, so the test list and failures read "…/standstill"
// or "…/held_0_0_m1_now_0p3_0_m1", not a dump of the case's bytes. Letters
// and digits stay; a minus before a digit reads 'm' and a decimal point 'p';
// any other run of characters becomes one '_'. A case struct prints through
// a `PrintTo` of its own, most by a `name`.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return identifier(::testing::PrintToString(info.param));
    }

    static std::string identifier(const std::string& text) {
        auto digit = [&](std::size_t i) {
            return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
        };
        std::string name;
        for (std::size_t i = 0; i < text.size(); ++i) {
            char ch = text[i];
            if (std::isalnum(static_cast<unsigned char>(ch))) {
                name += ch;
            } else if (ch == '-' && digit(i + 1)) {
                name += 'm';
            } else if (ch == '.' && i > 0 && digit(i - 1) && digit(i + 1)) {
                name += 'p';
            } else if (!name.empty() && name.back() != '_') {
                name += '_';
            }
        }
        while (!name.empty() && name.back() == '_')
            name.pop_back();
        return name.empty() ? "empty" : name;
    }
};
