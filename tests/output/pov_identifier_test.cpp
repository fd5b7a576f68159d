#include "output/pov_identifier.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace vellomar {
namespace {

TEST(PovIdentifier, FreeNamesStayAndOthersAreEscapedBehindThePrefix) {
    struct Case {
        const char* name;
        const char* identifier;
    } cases[] = {
        {"WALL", "WALL"},
        {"Chair_2", "Chair_2"},
        {"_x", "_x"},
        {"Box", "Box"},     // keywords are lower case
        {"GLASS", "GLASS"}, // textures.inc declares "Glass", not "GLASS"
        {"Red", "V_Red"},   // colors.inc
        {"Glass", "V_Glass"},
        {"Jade", "V_Jade"},                       // textures.inc
        {"Shiny", "V_Shiny"},                     // finish.inc, which textures.inc includes
        {"Colors_Inc_Temp", "V_Colors__Inc__Temp"}, // an include guard
        {"box", "V_box"},
        {"x", "V_x"},
        {"pi", "V_pi"},
        {"mesh2", "V_mesh2"},
        {"dispersion_samples", "V_dispersion__samples"},
        {"View_POV_Include_Stack", "V_View__POV__Include__Stack"}, // longer names share one length
        {"RayXCam", "V_RayXCam"},       // the camera of the converted scene
        {"frame_number", "V_frame__number"}, // read by the path macro
        {"My Layer", "V_My_20Layer"},
        {"WALL-1", "V_WALL_2D1"},
        {"2ND", "V_2ND"},
        {"0", "V_0"},
        {"$Model_Space", "V__24Model__Space"},
        {"*U2", "V__2AU2"},
        {"T\xC3\xBCr", "V_T_C3_BCr"}, // UTF-8 bytes
        {"a\"b\\c", "V_a_22b_5Cc"},
        {"", "V_"},
        {"V_1", "V_V__1"}, // the prefix is never free, so no changed name can equal an unchanged one
        {"V_Red", "V_V__Red"},
    };
    for (const Case& c : cases) EXPECT_EQ(povIdentifier(c.name), c.identifier) << c.name;
}

bool isIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Every name of up to four characters over an alphabet chosen to provoke collisions (the escape
// character, the prefix's letters, hex digits, a blank, a byte above 127) maps to a valid
// identifier of its own, and a second identifier that no other identifier takes either.
TEST(PovIdentifier, DistinctNamesGiveDistinctValidIdentifiers) {
    const std::string alphabet = "V_2AB x\xE9";
    std::vector<std::string> names{""};
    for (size_t from = 0, length = 1; length <= 4; ++length) {
        size_t to = names.size();
        for (size_t i = from; i < to; ++i)
            for (char c : alphabet) names.push_back(names[i] + c);
        from = to;
    }
    for (const char* extra : {"V_x_20", "V_x_2020", "x 20", "x_20", "x__20", "V__20", "_20", "V_x_B", "x\xB0"})
        names.push_back(extra);
    std::set<std::string> seen;
    for (const std::string& name : names) {
        std::string id = povIdentifier(name);
        EXPECT_TRUE(isIdentifier(id)) << name << " -> " << id;
        EXPECT_TRUE(seen.insert(id).second) << name << " -> " << id << " twice";
        std::string second = secondPovIdentifier(name);
        EXPECT_TRUE(isIdentifier(second)) << name << " -> " << second;
        EXPECT_TRUE(seen.insert(second).second) << name << " -> " << second << " twice";
    }
}

// POV-Ray stops at an identifier of more than 255 characters ("String too long").
TEST(PovIdentifier, LongNamesBecomeShortDistinctIdentifiers) {
    const std::string letters255(255, 'a'), letters256(256, 'a');
    const std::string layer180 = std::string(90, 'L') + std::string(90, ' '); // 362 characters escaped
    struct Case {
        const char* what;
        std::string name;
        std::string identifier; // empty: shortened, checked below
    } cases[] = {
        {"a free name of 255 characters stays", letters255, letters255},
        {"an escaped name of 255 characters stays", std::string(253, 'b') + "-", ""},
        {"a free name of 256 characters", letters256, ""},
        {"a layer of 180 characters, half blanks", layer180, ""},
    };
    for (const Case& c : cases) {
        std::string id = povIdentifier(c.name);
        EXPECT_LE(id.size(), kMaxPovIdentifier) << c.what;
        if (!c.identifier.empty()) {
            EXPECT_EQ(id, c.identifier) << c.what;
        }
    }
    EXPECT_EQ(povIdentifier(std::string(250, 'b') + "-"), "V_" + std::string(250, 'b') + "_2D"); // 255 in all
    // The shortened form: the first whole escapes up to 64 characters, "_Z" and the hash.
    std::string id = povIdentifier(std::string(251, 'b') + "-");
    EXPECT_EQ(id.substr(0, 2 + 64 + 2), "V_" + std::string(64, 'b') + "_Z");
    EXPECT_EQ(id.size(), 2 + 64 + 2 + 16u);
    std::string dashes;
    for (int i = 0; i < 22; ++i) dashes += "_2D";
    // 21 escapes and a letter make 64 characters; the 22nd escape would cross them.
    EXPECT_EQ(povIdentifier(std::string(21, '-') + "x" + std::string(300, '-')).substr(0, 68),
              "V_" + dashes.substr(0, 63) + "x_Z");
    EXPECT_EQ(povIdentifier(std::string(300, '-')).substr(0, 67), "V_" + dashes.substr(0, 63) + "_Z");
    // Names that differ only far beyond the kept part still differ, and so do their second
    // identifiers, which fit as well.
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string name = std::string(300, 'N') + std::to_string(i);
        EXPECT_TRUE(seen.insert(povIdentifier(name)).second) << i;
        std::string second = secondPovIdentifier(name);
        EXPECT_LE(second.size(), kMaxPovIdentifier);
        EXPECT_TRUE(seen.insert(second).second) << i;
    }
    // A name whose escaped form just fits has a second identifier that would not.
    std::string fits(253, 'c');
    EXPECT_EQ(povIdentifier("V" + fits).size(), 254u);
    EXPECT_LE(secondPovIdentifier("V" + fits).size(), kMaxPovIdentifier);
}

TEST(PovIdentifier, AppendsToText) {
    std::string text = "texture { ";
    appendPovIdentifier(text, "My Layer");
    EXPECT_EQ(text, "texture { V_My_20Layer");
    EXPECT_TRUE(isFreeIdentifier("WALL"));
    EXPECT_FALSE(isFreeIdentifier("V_WALL"));
}

} // namespace
} // namespace vellomar
