/*
 * Checks how one model of an XML file is copied into a profile: which groups count as offered,
 * which fields are written and which are left alone, in what order the attributes are read and
 * what a failing read does. Each test opens a document, prepares a profile, calls
 * loadModelIntoProfile and looks at the profile and the ModelLoadResult. Many start from a profile
 * filled with marker values, since "old" and 7 tell an untouched field from one that was cleared.
 * The read observer is used both to log the order and to raise errors.
 */
#include "driverselect/modelloader.h"
#include "tests/modelfile/modelxml.h"
#include "tests/testsupport.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// The root refers to nodes inside doc and does not own them, so both travel together. As doc is a
// unique_ptr, returning a Doc moves the pointer and not the document, and the root stays valid.
struct Doc {
    std::unique_ptr<ModelFileDocument> doc;
    TXMLModelSelectionType root{pugi::xml_node()};
};
Doc open(const QString& path)
{
    Doc d;
    d.doc = ModelFileDocument::loadFile(path);
    d.root = GetModelSelection(*d.doc);
    return d;
}
Doc openBytes(const QByteArray& xml)
{
    Doc d;
    d.doc = ModelFileDocument::loadBytes(xml);
    d.root = GetModelSelection(*d.doc);
    return d;
}
QString samplePath() { return sourceDir() + QStringLiteral("/driverselect/nfc_model.xml"); }
QString edgePath() { return fixturePath(QStringLiteral("modelfile/fixtures/edge_models.xml")); }

// A profile whose every text says "old" and whose flags and counters are 7, so that every write shows.
STRUCT_XML_FILE_VARIABLES untouchedProfile()
{
    STRUCT_XML_FILE_VARIABLES p;
    // The fields are reached through tables of member pointers, so a field added to a table is
    // covered here without a change.
    for (const auto& i : kProfileIntegers)
        p.*(i.member) = 7;
    for (const auto& i : kIdentityTexts)
        p.*(i.member) = QStringLiteral("old");
    for (int pos = 0; pos < kParameterCount; ++pos)
        for (int f = 0; f < kParamFieldCount; ++f)
            paramField(p.param(pos), static_cast<ParamField>(f)) = QStringLiteral("old");
    return p;
}

// The group numbers start at 1 and the table is in the same order, hence the minus 1.
const ModelGroupInfo& group(ModelGroup g)
{
    return modelGroups()[static_cast<int>(g) - 1];
}
// Each group has two flags that the loader has to write alike. The check reports a difference but
// does not stop the test, and the offered flag is returned for the caller to compare.
int offered(const STRUCT_XML_FILE_VARIABLES& p, ModelGroup g)
{
    EXPECT_EQ(p.*(group(g).offered), p.*(group(g).chosen)) << "flag pair differs";
    return p.*(group(g).offered);
}

}  // namespace

// Every element of every offered group lands in its own block, field by field; nothing else is written.
TEST(ModelLoader, CopiesEveryAttributeIntoItsBlock)
{
    const Doc d = openBytes(modelFile(modelWithEveryElement(0, "R0")));
    STRUCT_XML_FILE_VARIABLES p = untouchedProfile();
    // The brand matters here: with another one CloTestMode would not be read and its block would
    // fail the loop below.
    const ModelLoadResult r = loadModelIntoProfile(d.root, 0, p, QStringLiteral("Morvathel"));
    ASSERT_TRUE(r.complete());

    EXPECT_EQ(p.familyName, QStringLiteral("family0"));
    EXPECT_EQ(p.ref_number, QStringLiteral("R0"));
    EXPECT_EQ(p.editGTIN, QStringLiteral("gtin0"));
    EXPECT_EQ(p.programmer, QStringLiteral("programmer0"));
    EXPECT_EQ(p.editSerial, QStringLiteral("serial0"));
    // These fields do not come from the model file, so a load has to leave them as they were.
    EXPECT_EQ(p.tag, 7);
    EXPECT_EQ(p.feigHandHeldID, QStringLiteral("old"));
    EXPECT_EQ(p.memoData, QStringLiteral("old"));

    // Collects the parameter positions that some element writes to, so the positions left over can
    // be checked afterwards.
    QSet<int> fed;
    for (const ModelElementInfo& e : modelElements()) {
        // An element without a block has no place in the profile to compare.
        if (!e.block)
            continue;
        const STRUCT_XML_VARIABLES_STRUCTURE& b = p.*(e.block);
        for (int f = 0; f < kParamFieldCount; ++f) {
            const auto field = static_cast<ParamField>(f);
            // The NTC kind carries the list but no min and max; the other kinds carry every field
            // except the list. So NTCType.min must stay "old", while Temp2.min is written and
            // Temp2.list stays "old".
            const bool carried = e.kind == ElementKind::Ntc ? field != ParamField::min && field != ParamField::max
                                                            : field != ParamField::list;
            // Each attribute of the generated model holds its own element and attribute name, such
            // as "Temp2.max", so a value that lands in the wrong block or field shows up by its
            // text.
            const QString want = carried ? QString::fromUtf8(markerText(e.name, attributeName(field)))
                                         : QStringLiteral("old");
            EXPECT_EQ(paramField(b, field), want) << e.name << "." << paramFieldName(field);
        }
        fed.insert(parameterPosition(QLatin1String(e.blockName)));
    }
    // The seven positions without an element keep what they had.
    for (int pos = 0; pos < kParameterCount; ++pos)
        if (!fed.contains(pos))
            EXPECT_EQ(p.param(pos).defaultValue, QStringLiteral("old")) << pos;
    for (const ModelGroupInfo& g : modelGroups())
        EXPECT_EQ(offered(p, g.group), 1);
    // The counters started at 7: a DALI group that is present sets its counter to 0.
    EXPECT_EQ(p.dali251SNcount, 0);
    EXPECT_EQ(p.daliAdrCount, 0);
}

// The sample file: which groups each model offers, and the brand test of CloTestMode.
TEST(ModelLoader, SampleModelsAndBrandTest)
{
    const Doc d = open(samplePath());
    using G = ModelGroup;
    struct Case {
        int model;
        const char* brand;
        std::vector<G> groups;
        bool cloTestModeRead;
    };
    const std::vector<G> qd = {G::Current, G::Clo, G::DcLevel, G::ControlPhase, G::BusPower, G::DaliConfig,
                               G::Midnight, G::ConfigurationLock};
    // SupplyCurrent and DaliData use the same pair of flags, so a model with the data group has to
    // list both.
    const std::vector<G> mv = {G::Current, G::Clo, G::Ntc, G::BusPower, G::SupplyCurrent, G::DaliData, G::DaliConfig};
    const std::vector<G> zuv = {G::Current, G::Clo, G::DcLevel};
    // The brand is compared with case: model 1 is loaded with the matching spelling, in lower case
    // and with no brand at all, and CloTestMode is read for the first of these alone. The offered
    // groups do not depend on it.
    const Case cases[] = {
        {0, "QD", qd, false},          {1, "Morvathel", mv, true}, {1, "morvathel", mv, false},
        {1, "", mv, false},            {2, "ZUV", zuv, false},
    };
    for (const Case& c : cases) {
        STRUCT_XML_FILE_VARIABLES p;
        // The marker shows whether the element was read: reading it gives "0", skipping it leaves
        // "kept".
        p.CloTestMode.defaultValue = QStringLiteral("kept");
        const ModelLoadResult r = loadModelIntoProfile(d.root, c.model, p, QLatin1String(c.brand));
        ASSERT_TRUE(r.complete()) << c.model;
        for (const ModelGroupInfo& g : modelGroups()) {
            const bool want = std::find(c.groups.begin(), c.groups.end(), g.group) != c.groups.end();
            // An absent lock keeps its (cleared) flags.
            EXPECT_EQ(offered(p, g.group), want ? 1 : 0)
                << "model " << c.model << " group " << static_cast<int>(g.group);
        }
        EXPECT_EQ(p.CloTestMode.defaultValue, c.cloTestModeRead ? QStringLiteral("0") : QStringLiteral("kept"))
            << c.brand;
    }
    // Values of the first model, to prove that real texts arrive and not just flags.
    STRUCT_XML_FILE_VARIABLES p;
    loadModelIntoProfile(d.root, 0, p, QString());
    EXPECT_EQ(p.current.address, QStringLiteral("262"));
    EXPECT_EQ(p.current.defaultValue, QStringLiteral("500"));
    EXPECT_EQ(p.editGTIN, QStringLiteral("0A1B2C000101"));
    EXPECT_EQ(p.editFW, QStringLiteral("0103"));
    EXPECT_EQ(p.editHW, QStringLiteral("0201"));
}

// The gate rules on the edge-case file.
TEST(ModelLoader, GateRules)
{
    const Doc d = open(edgePath());
    using G = ModelGroup;

    {  // model 2: CLO gate without min, empty DC gate, lower-case lock elements, Midnight with a misspelt element
        STRUCT_XML_FILE_VARIABLES p = untouchedProfile();
        // Both lock flags start at 1, as after an earlier driver with a lock, to show that a model
        // without the group does not clear them.
        p.pwLockAdjustEnable = p.pwLockAdjustEnableGlobal = 1;
        ASSERT_TRUE(loadModelIntoProfile(d.root, 2, p, QString()).complete());
        // A group counts as offered when its gate element has a min text. Here the element is
        // there but min is not, so the flag goes to 0 and no field of the group is written, not
        // even the ones present in the file.
        EXPECT_EQ(offered(p, G::Clo), 0);
        EXPECT_EQ(p.lifeTime.max, QStringLiteral("old"));
        EXPECT_EQ(p.Level0.defaultValue, QStringLiteral("old"));
        EXPECT_EQ(offered(p, G::DcLevel), 0);
        EXPECT_EQ(p.dcLevel.max, QStringLiteral("old"));
        EXPECT_EQ(offered(p, G::ConfigurationLock), 1) << "an absent lock keeps its flags";
        // Element names are matched with case, so the lower-case lock elements do not count as a
        // lock.
        EXPECT_EQ(p.pwLock.defaultValue, QStringLiteral("old"));
        EXPECT_EQ(offered(p, G::Midnight), 1);
        EXPECT_EQ(p.MidnightLevel1.defaultValue, QStringLiteral("90"));
        // Once the gate is open the whole group is written, and an element that is not in the file
        // clears its block. In a group that is not offered the old text would have stayed.
        EXPECT_EQ(p.MidnightDSTOFF.defaultValue, QString()) << "missing element of a present group";
        EXPECT_EQ(p.MidnightTime3.step, QString());
        EXPECT_EQ(offered(p, G::Current), 0);
        EXPECT_EQ(p.daliAdrCount, 7) << "absent DALI group keeps the counter";
        EXPECT_EQ(p.dali251SNcount, 7);
    }
    {  // model 3: parts 250-253 data without the supply-current gate; first of two Current elements
        STRUCT_XML_FILE_VARIABLES p = untouchedProfile();
        ASSERT_TRUE(loadModelIntoProfile(d.root, 3, p, QString()).complete());
        // SupplyCurrent is group 7 and clears the shared pair, as its gate is missing; DaliData is
        // group 8 and then sets it to 1. With the two in the other order the pair would end at 0.
        EXPECT_EQ(offered(p, G::SupplyCurrent), 1) << "the data group sets the same pair last";
        EXPECT_EQ(offered(p, G::DaliData), 1);
        EXPECT_EQ(p.sub250maxI.max, QStringLiteral("250"));
        // The data group carries the supply currents as well, so this missing element is emptied
        // rather than left at "old".
        EXPECT_EQ(p.sub250guarantI.max, QString());
        // A line break inside an attribute value has to survive the reading.
        EXPECT_EQ(p.sub251LumIdent.defaultValue, QStringLiteral("Hall\nNorth"));
        EXPECT_EQ(p.dali251SNcount, 0);
        EXPECT_EQ(p.current.min, QStringLiteral("100"));
        EXPECT_EQ(p.type, QStringLiteral("Two\nLines"));
    }
    {  // model 4: supply current without the data group; NTC type min and max left alone; empty bus power gate
        STRUCT_XML_FILE_VARIABLES p = untouchedProfile();
        ASSERT_TRUE(loadModelIntoProfile(d.root, 4, p, QString()).complete());
        // The values were copied by the supply current group although the flag below ends at 0:
        // clearing the flag does not undo the writes.
        EXPECT_EQ(p.sub250guarantI.defaultValue, QStringLiteral("10"));
        EXPECT_EQ(p.sub250maxI.defaultValue, QStringLiteral("20"));
        EXPECT_EQ(offered(p, G::SupplyCurrent), 0) << "the absent data group clears the pair";
        // This block is fed by the absent data group, so nothing touches it.
        EXPECT_EQ(p.sub252activIn.min, QStringLiteral("old"));
        EXPECT_EQ(offered(p, G::BusPower), 0);
        EXPECT_EQ(p.DaliSwitch.max, QStringLiteral("old"));
        EXPECT_EQ(offered(p, G::Ntc), 1);
        EXPECT_EQ(p.NTCType.list, QStringLiteral("0;1;2"));
        EXPECT_EQ(p.NTCType.min, QStringLiteral("old"));
        EXPECT_EQ(p.NTCType.max, QStringLiteral("old"));
        EXPECT_EQ(p.ExtNTCLevel1.min, QString());
        EXPECT_EQ(p.CloTestMode.defaultValue, QStringLiteral("old")) << "brand is not Morvathel";
        EXPECT_EQ(offered(p, G::Clo), 1);
    }
    {  // model 1: no Function at all
        STRUCT_XML_FILE_VARIABLES p = untouchedProfile();
        ASSERT_TRUE(loadModelIntoProfile(d.root, 1, p, QString()).complete());
        // A missing identity attribute gives an empty text, whereas a group that is missing leaves
        // its fields alone.
        EXPECT_EQ(p.editSerial, QString());
        EXPECT_EQ(p.ref_number, QStringLiteral("a100"));
        for (const ModelGroupInfo& g : modelGroups())
            EXPECT_EQ(offered(p, g.group), g.group == G::ConfigurationLock ? 7 : 0);
    }
}

// The reading order, as the read observer sees it: the gate's min is read twice, the data group
// begins with its gate and carries the supply currents again.
TEST(ModelLoader, ReadingOrder)
{
    const Doc d = openBytes(modelFile(modelWithEveryElement(0, "R0")));
    QStringList reads;
    STRUCT_XML_FILE_VARIABLES p;
    // The observer gets the element and the attribute name of each read; the element is null for
    // attributes of Model itself.
    loadModelIntoProfile(d.root, 0, p, QString(), [&](const char* el, const char* attr) {
        reads << (el ? QLatin1String(el) : QLatin1String("Model")) + QLatin1Char('.') + QLatin1String(attr);
    });
    EXPECT_EQ(reads.mid(0, 8).join(QLatin1Char(',')),
              QStringLiteral("Model.familyname,Model.type,Model.ref_num,Model.gtin,Model.programmer,Model.fw,"
                             "Model.hw,Model.serial"));
    // One read tests the gate, the other copies the field.
    EXPECT_EQ(reads.count(QStringLiteral("daAdress.min")), 2);
    EXPECT_EQ(reads.count(QStringLiteral("sub250guarantI.min")), 3);  // gate, group 7, group 8
    // No brand was passed, so the element is not even read, rather than read and thrown away.
    EXPECT_EQ(reads.count(QStringLiteral("CloTestMode.min")), 0);
    EXPECT_EQ(reads.count(QStringLiteral("reserved1.min")), 0);
    // For the NTC type min is not read at all, which is why the profile keeps its old text there.
    EXPECT_EQ(reads.count(QStringLiteral("NTCType.min")), 0);
    EXPECT_EQ(reads.count(QStringLiteral("NTCType.list")), 1);

    QStringList dataGroup;
    for (ModelElement e : groupReadingOrder(ModelGroup::DaliData))
        dataGroup << QLatin1String(elementInfo(e).name);
    EXPECT_EQ(dataGroup.size(), 40);
    EXPECT_EQ(dataGroup.first(), QStringLiteral("sub251Format"));
    EXPECT_EQ(dataGroup.mid(1, 2), (QStringList{QStringLiteral("sub251LumGtin"), QStringLiteral("sub251LumSN")}));
    const int guarant = dataGroup.indexOf(QStringLiteral("sub250guarantI"));
    // The two supply currents are placed between sub253LedTempDown and sub252activIn, so the
    // element two places after sub250guarantI is the first one behind them.
    EXPECT_EQ(dataGroup[guarant - 1], QStringLiteral("sub253LedTempDown"));
    EXPECT_EQ(dataGroup[guarant + 2], QStringLiteral("sub252activIn"));
    EXPECT_EQ(dataGroup.last(), QStringLiteral("sub253LedOp"));
    EXPECT_EQ(groupReadingOrder(ModelGroup::DaliConfig).size(), 29u);
    EXPECT_EQ(groupReadingOrder(ModelGroup::Midnight).size(), 21u);
}

// A read that raises: inside a group it drops that group only; in the identity it stops the load.
TEST(ModelLoader, FailuresInsideGroupsAndIdentity)
{
    const Doc d = openBytes(modelFile(modelWithEveryElement(0, "R0")));
    // Builds an observer that throws at one chosen attribute. The inner lambda copies the two
    // pointers, because it lives longer than the parameters of the outer one; they point to string
    // literals, which stay valid.
    auto failAt = [](const char* element, const char* attribute) {
        return [=](const char* el, const char* attr) {
            if (qstrcmp(el ? el : "Model", element) == 0 && qstrcmp(attr, attribute) == 0)
                throw std::runtime_error("read failed");
        };
    };
    {
        STRUCT_XML_FILE_VARIABLES p = untouchedProfile();
        // Fields are written as they are read, so the failure splits the group: ExtNTCLevel1 is
        // complete, Temp2 is stored up to the attribute before unit, and CutOffTemp is untouched.
        // The flags go to 0, so the half-filled group is not offered, and the later groups are
        // still read.
        const ModelLoadResult r = loadModelIntoProfile(d.root, 0, p, QString(), failAt("Temp2", "unit"));
        EXPECT_TRUE(r.loaded());
        ASSERT_EQ(r.failedGroups, std::vector<ModelGroup>{ModelGroup::Ntc});
        EXPECT_EQ(r.error, QStringLiteral("read failed"));
        EXPECT_EQ(offered(p, ModelGroup::Ntc), 0);
        EXPECT_EQ(p.ExtNTCLevel1.convform, QStringLiteral("ExtNTCLevel1.convform"));
        EXPECT_EQ(p.Temp2.max, QStringLiteral("Temp2.max")) << "stored before the failure";
        EXPECT_EQ(p.Temp2.unit, QStringLiteral("old"));
        EXPECT_EQ(p.CutOffTemp.min, QStringLiteral("old"));
        EXPECT_EQ(offered(p, ModelGroup::ControlPhase), 1);
        EXPECT_EQ(offered(p, ModelGroup::ConfigurationLock), 1);
    }
    {
        STRUCT_XML_FILE_VARIABLES p = untouchedProfile();
        const ModelLoadResult r = loadModelIntoProfile(d.root, 0, p, QString(), failAt("sub253GearOp", "min"));
        EXPECT_EQ(r.failedGroups, std::vector<ModelGroup>{ModelGroup::DaliData});
        // Group 7 succeeded and had set the shared pair to 1, so it is missing from failedGroups,
        // yet the failure of group 8 takes the pair back to 0.
        EXPECT_EQ(offered(p, ModelGroup::SupplyCurrent), 0) << "group 8 failing ends the pair at 0";
        EXPECT_EQ(offered(p, ModelGroup::DaliConfig), 1);
    }
    {
        STRUCT_XML_FILE_VARIABLES p = untouchedProfile();
        const ModelLoadResult r = loadModelIntoProfile(d.root, 0, p, QString(), failAt("PWLockSet", "size"));
        EXPECT_EQ(r.failedGroups, std::vector<ModelGroup>{ModelGroup::ConfigurationLock});
        EXPECT_EQ(offered(p, ModelGroup::ConfigurationLock), 0) << "a failing lock clears, an absent one keeps";
    }
    {
        STRUCT_XML_FILE_VARIABLES p = untouchedProfile();
        // The identity is read in the order fw, hw, serial: the firmware is already stored when hw
        // fails, and the hardware text keeps its old value.
        const ModelLoadResult r = loadModelIntoProfile(d.root, 0, p, QString(), failAt("Model", "hw"));
        EXPECT_EQ(r.status, ModelLoadResult::Status::IdentityFailed);
        EXPECT_EQ(p.editFW, QStringLiteral("fw0"));
        EXPECT_EQ(p.editHW, QStringLiteral("old"));
        // A failed identity ends the load before the first group, so the flags are neither set nor
        // cleared.
        EXPECT_EQ(p.currentAdjustEnable, 7) << "no group read";
        EXPECT_EQ(p.current.min, QStringLiteral("old"));
    }
    // The document has one model, index 0: 1 is just past the end, -1 is the value for no
    // selection and 1000 is far outside. Each is refused before anything is written, and the
    // result carries an error text.
    for (int badIndex : {1, -1, 1000}) {
        STRUCT_XML_FILE_VARIABLES p = untouchedProfile();
        const ModelLoadResult r = loadModelIntoProfile(d.root, badIndex, p, QString());
        EXPECT_EQ(r.status, ModelLoadResult::Status::IdentityFailed) << badIndex;
        EXPECT_EQ(p.familyName, QStringLiteral("old"));
        EXPECT_FALSE(r.error.isEmpty());
    }
}
