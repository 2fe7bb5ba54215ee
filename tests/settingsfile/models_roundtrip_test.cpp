// Profiles of the sample model file survive a save and a load member for member.
#include "settingsfile/settingsio.h"
#include "settingsfile_testutil.h"

#include "app/defaults.h"
#include "driverselect/modelloader.h"
#include "modelfile/modelfile.h"
#include "tests/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each model is loaded into a cleared default profile, written to a file and read into a profile
// that was filled differently beforehand. A member that the save or the load drops then shows up
// as a difference instead of matching by chance.
TEST(SettingsFileModels, SampleModelProfilesRoundTrip)
{
    const auto doc = ModelFileDocument::loadFile(sourceDir() + QStringLiteral("/driverselect/nfc_model.xml"));
    const TXMLModelSelectionType root(doc->root());
    ASSERT_GT(root.GetCount(), 0);
    QTemporaryDir dir;
    for (int i = 0; i < root.GetCount(); ++i) {
        for (const QString& brand : {QString(), QStringLiteral("ZUV")}) {
            STRUCT_XML_FILE_VARIABLES model;
            fillDefaultProfile(model);
            clearProfileForModel(model, QString());
            ASSERT_TRUE(loadModelIntoProfile(root, i, model, brand).loaded()) << i;
            MainState s;
            applyDefaultMidnightMembers(s);
            s.midnightScheduleCase = 4;

            // Model and brand are both in the name, as in model0.set and model0ZUV.set, so no pass
            // reads a file left by another.
            const QString path = dir.filePath(QStringLiteral("model%1%2.set").arg(i).arg(brand));
            {
                // The inner block destroys this IniFile before the same path is opened again for
                // reading.
                IniFile ini(path);
                // The writer gets a copy, so the expected values below still come from the profile
                // as it was loaded from the model.
                STRUCT_XML_FILE_VARIABLES toSave = model;
                writeSettingsFile(ini, toSave, s, model.sub250guarantI.defaultValue, model.sub250maxI.defaultValue);
            }
            STRUCT_XML_FILE_VARIABLES loaded;
            fillNonFileMembers(loaded, QStringLiteral("other"));
            // This snapshot must be taken before the read changes the profile, because the
            // expected result is built from both the model and the state before the load.
            const STRUCT_XML_FILE_VARIABLES before = loaded;
            MainState state;
            ASSERT_TRUE(readSettingsFile(IniFile(path), loaded, state).ok()) << i;

            const STRUCT_XML_FILE_VARIABLES expected = expectedAfterLoad(model, before);
            // Comparing key by key names the parameter that differs; the whole-profile comparison
            // after it also covers members without a parameter key.
            for (const auto& k : settingsFileKeys())
                if (k.kind == SettingsKeyKind::Parameter)
                    EXPECT_EQ(paramField(loaded.*(k.param), k.field), paramField(expected.*(k.param), k.field))
                        << "model " << i << " " << k.name.toStdString();
            EXPECT_TRUE(loaded == expected) << "model " << i;
            EXPECT_EQ(state.midnightScheduleCase, 4);
            EXPECT_EQ(state.midnightAstro, s.midnightAstro);
        }
    }
}
}  // namespace
