// How an object file reads an enumeration: by its names as written or a
// number for a value without one, or by its names alone in any letter case.

#include "core/registers/ObjectFile.h"

#include "support/TestEnv.h"

using namespace objectfile;

namespace {

constexpr const char* kStates[] = {"osOff", "osOn"};

} // namespace

TEST(ObjectFile, AnEnumerationReadsItsNamesAsItsRuleSays)
{
    const struct {
        Names rule;
        const char* text;
        qint64 value; // -1: no value
    } cases[] = {
        {Names::OrNumber, "osOn", 1}, {Names::OrNumber, "OSON", -1}, {Names::OrNumber, "7", 7},
        {Names::AnyCase, "osOn", 1},  {Names::AnyCase, "OSON", 1},   {Names::AnyCase, "osoff", 0},
        {Names::AnyCase, "1", -1},    {Names::AnyCase, "osOn ", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.rule) << " " << c.text);
        const PropertyDef properties[] = {{"State", Kind::Enumeration, kStates, nullptr, c.rule}};
        const ClassDef cls{"TRoot", properties};
        const QByteArray bytes = QByteArray("<TRoot><State>") + c.text + "</State></TRoot>";
        Object root(cls);
        QString error;
        const bool read = Read(bytes, cls, root, error);
        EXPECT_EQ(read, c.value >= 0) << error.toStdString();
        if (read) {
            EXPECT_EQ(root.number(0), c.value);
        }
    }
}
