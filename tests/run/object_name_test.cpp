#include "run/object_name.h"

#include "support/run_fixture.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

// The name a person gives the object stands only where the scene declares the drawing under it.
TEST(ObjectName, StandsOnlyAsAnIdentifierNoOtherDeclarationClaims) {
    const struct {
        std::string name;
        bool kept;
    } cases[] = {
        {"house", true},
        {"_wall_2", true},
        {std::string(255, 'a'), true},
        {"", false},
        {"my house", false},
        {"2nd", false},
        {"d\xc3\xa9" "faut", false},
        {"box", false},           // a word of POV-Ray's
        {"Red", false},           // declared by colors.inc
        {"RayXCam", false},       // the converter's own
        {"V_house", false},       // the escaped names' prefix
        {std::string(256, 'a'), false}, // too long for POV-Ray: shortened
    };
    for (const auto& c : cases) EXPECT_EQ(keepsObjectName(c.name), c.kept) << c.name;
}

// The run says under which identifier a name that does not stand is declared, a long one too.
TEST(ObjectName, TheRunSaysTheIdentifierOfANameThatDoesNotStand) {
    const std::string drawing = testing::dxfText({"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"});
    for (const std::string& name : {std::string("house"), std::string("my house"), std::string(300, 'a')}) {
        testing::RunFixture run;
        run.host.objectName = name;
        run.convert(drawing);
        if (keepsObjectName(name)) {
            EXPECT_TRUE(run.host.warnings.empty()) << name;
        } else {
            ASSERT_EQ(run.host.warnings.size(), 1u) << name;
            EXPECT_TRUE(run.host.warnings[0].starts_with("the object is declared as V_")) << run.host.warnings[0];
        }
    }
}

} // namespace
} // namespace vellomar
