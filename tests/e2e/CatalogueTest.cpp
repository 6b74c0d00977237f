/*
 * Feeds catalogue texts straight to read_catalogue_text, so no file on disk is involved; the path
 * passed along serves to open the error messages. Faulty texts run through one parameterised test
 * that compares the whole message, and a well-formed one is checked field by field. The faulty
 * entries come from one template with two gaps, so that a case differs from a good entry in a
 * single value.
 */
#include "app/Catalogue.hpp"
#include "engine/data/DataError.hpp"

#include <gtest/gtest.h>

namespace {

struct BadCatalogue {
    const char* name;
    const char* text;
    const char* message; // the whole one-line message
};

// gtest finds this by argument type and prints the case's name instead of its raw bytes when a
// test fails.
void PrintTo(const BadCatalogue& c, std::ostream* os) {
    *os << c.name;
}

class BadCatalogueTest : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(BadCatalogueTest, IsADataErrorNamingTheFileAndPlace) {
    // Without an exception the FAIL line is reached. An exception of another type is not caught
    // here, and gtest reports that as a failure too.
    try {
        app::read_catalogue_text(GetParam().text, "data/catalogue.json");
        FAIL() << "accepted";
    } catch (const engine::DataError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// A printf format: the two %s take the rocket and price values. A literal percent sign added to
// this text would have to be doubled.
const char* entry = R"({"name": "Sparrow", "template": "Sparrow", "speed": 0.3,
  "acceleration": 0.3, "Controllability": 0.4, "armor": 0.2, "rocket": %s, "price": %s})";

// Arguments are raw JSON, so a string value brings its own quotes. with("1.5", "0") gives a list
// of one Sparrow with "rocket": 1.5 and "price": 0. snprintf cuts off at 511 characters, well
// above the entry's length.
std::string with(const char* rocket, const char* price) {
    char text[512];
    std::snprintf(text, sizeof text, entry, rocket, price);
    return std::string(R"({"aircraft": [)") + text + "]}";
}

// The cases below keep just the pointer from c_str(), so these strings have to live as long as the
// tests; temporaries would leave the pointers dangling.
const std::string high_rocket = with("1.5", "0");
const std::string text_rocket = with("\"high\"", "0");
const std::string negative_price = with("0.2", "-5");
const char* no_price = R"({"aircraft": [{"name": "Sparrow", "template": "Sparrow", "speed": 0.3,
  "acceleration": 0.3, "Controllability": 0.4, "armor": 0.2, "rocket": 0.2}]})";

// In "not_json" the text is 14 characters long, so the parser reports the end of input at column
// 15. The wording after "malformed JSON" comes from the JSON parser, so a change of parser can
// alter it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCatalogueTest,
    ::testing::Values(
        BadCatalogue{"empty", R"({"aircraft": []})",
                     "data/catalogue.json: /aircraft: the catalogue is empty"},
        BadCatalogue{"no_list", R"({})", "data/catalogue.json: missing \"aircraft\""},
        BadCatalogue{"not_json", R"({"aircraft": [)",
                     "data/catalogue.json: malformed JSON: parse error at line 1, column 15: "
                     "syntax error while parsing value - unexpected end of input; expected "
                     "'[', '{', or a literal"},
        BadCatalogue{"rating_too_high", high_rocket.c_str(),
                     "data/catalogue.json: /aircraft/0/rocket: expected a rating from 0 to 1"},
        BadCatalogue{"rating_not_a_number", text_rocket.c_str(),
                     "data/catalogue.json: /aircraft/0/rocket: expected a number"},
        BadCatalogue{"negative_price", negative_price.c_str(),
                     "data/catalogue.json: /aircraft/0/price: expected a whole number of stars"},
        BadCatalogue{"no_price", no_price, "data/catalogue.json: /aircraft/0: missing \"price\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Viper's speed of 1 and acceleration of 0 sit on the limits of the rating range and must be
// accepted, also when written as whole numbers.
TEST(Catalogue, ReadsEveryEntryInOrder) {
    std::vector<app::CatalogueEntry> entries = app::read_catalogue_text(
        R"({"aircraft": [
          {"name": "Sparrow", "template": "Sparrow", "speed": 0.3, "acceleration": 0.3,
           "Controllability": 0.4, "armor": 0.2, "rocket": 0.2, "price": 0},
          {"name": "Viper", "template": "Viper", "speed": 1, "acceleration": 0,
           "Controllability": 0.9, "armor": 0.6, "rocket": 0.7, "price": 100}]})",
        "c.json");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Sparrow");
    EXPECT_EQ(entries[1].template_name, "Viper");
    EXPECT_FLOAT_EQ(entries[1].speed, 1);
    EXPECT_FLOAT_EQ(entries[1].rocket, 0.7f);
    EXPECT_EQ(entries[1].price, 100);
}

} // namespace
