/*
 * Checks the binding that turns a model XML file into typed objects, using generated XML, the
 * sample file, a fixture of odd cases and small files written to a temporary folder. The load
 * helpers parse a document and take its root; tests then go from the root through a model and its
 * Function to an element and its attribute texts. Those texts come back as written, and absent
 * parts read as empty, while an unusable file raises ModelFileError. The element table is tested
 * as well, because typed getters and access by id both have to agree with it.
 */
#include "modelfile/modelfile.h"
#include "tests/modelfile/modelxml.h"
#include "tests/testsupport.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString samplePath() { return sourceDir() + QStringLiteral("/driverselect/nfc_model.xml"); }
QString edgePath() { return fixturePath(QStringLiteral("modelfile/fixtures/edge_models.xml")); }

// Keeps the document together with the root taken from it. A pugi node is only a handle into the
// tree its document owns, so a Loaded must outlive whatever is reached through root. Moving it is
// fine, since the unique_ptr leaves the document at its address.
struct Loaded {
    std::unique_ptr<ModelFileDocument> doc;
    TXMLModelSelectionType root{pugi::xml_node()};
};
Loaded load(const QString& path)
{
    Loaded l;
    l.doc = ModelFileDocument::loadFile(path);
    l.root = GetModelSelection(*l.doc);
    return l;
}
Loaded loadBytes(const QByteArray& xml)
{
    Loaded l;
    l.doc = ModelFileDocument::loadBytes(xml);
    l.root = GetModelSelection(*l.doc);
    return l;
}

}  // namespace

// The table is what the binding and the loader rely on: the spelling traps must hold.
TEST(ModelElementTable, NamesGettersAndProfileBlocks)
{
    const auto& t = modelElements();
    ASSERT_EQ(t.size(), 116u);
    QSet<QString> names, blocks;
    for (const ModelElementInfo& e : t) {
        EXPECT_FALSE(names.contains(QLatin1String(e.name))) << e.name;
        names.insert(QLatin1String(e.name));
        if (e.group == ModelGroup::Reserved) {
            // A Reserved element has no parameter in the profile, so code that follows block must
            // expect null here.
            EXPECT_EQ(e.block, nullptr) << e.name;
        } else {
            ASSERT_NE(e.block, nullptr) << e.name << " has no profile block";
            EXPECT_FALSE(blocks.contains(QLatin1String(e.blockName))) << e.blockName;
            blocks.insert(QLatin1String(e.blockName));
        }
    }
    // 116 elements less the 3 Reserved ones leave 113, each with a profile block of its own.
    EXPECT_EQ(blocks.size(), 113);

    // Rows for names that are easily mistaken, because the XML name, the getter and the profile
    // member may differ. PWLock is read through Get_pwLock, daPowerOnLeve is stored in
    // daPowerOnLevel and sub250BusPower in DaliSwitch.
    struct Trap {
        ModelElement id;
        const char* name;
        const char* getter;
        const char* block;
        ModelGroup group;
        ElementKind kind;
    };
    const Trap traps[] = {
        {ModelElement::Current, "Current", "Current", "current", ModelGroup::Current, ElementKind::Plain},
        {ModelElement::LifeTime, "LifeTime", "LifeTime", "lifeTime", ModelGroup::Clo, ElementKind::Plain},
        {ModelElement::DCLevel, "DCLevel", "DCLevel", "dcLevel", ModelGroup::DcLevel, ElementKind::Plain},
        {ModelElement::NTCType, "NTCType", "NTCType", "NTCType", ModelGroup::Ntc, ElementKind::Ntc},
        {ModelElement::daPowerOnLeve, "daPowerOnLeve", "daPowerOnLeve", "daPowerOnLevel", ModelGroup::DaliConfig,
         ElementKind::Plain},
        {ModelElement::sub250BusPower, "sub250BusPower", "sub250BusPower", "DaliSwitch", ModelGroup::BusPower,
         ElementKind::Plain},
        {ModelElement::daFastFadeTime, "daFastFadeTime", "daFastFadeTime", "daFastFadeTime", ModelGroup::DaliConfig,
         ElementKind::Plain},
        {ModelElement::daFwMinor, "daFwMinor", "daFwMinor", "daFwMinor", ModelGroup::DaliConfig, ElementKind::Plain},
        {ModelElement::daScene9, "daScene9", "daScene9", "daScene9", ModelGroup::DaliConfig,
         ElementKind::SettableOffset},
        {ModelElement::daScene13, "daScene13", "daScene13", "daScene13", ModelGroup::DaliConfig,
         ElementKind::SettableOffset},
        {ModelElement::sub250guarantI, "sub250guarantI", "sub250guarantI", "sub250guarantI",
         ModelGroup::SupplyCurrent, ElementKind::Plain},
        {ModelElement::MidnightDSTOFF, "MidnightDSTOFF", "MidnightDSTOFF", "MidnightDSTOFF", ModelGroup::Midnight,
         ElementKind::Plain},
        {ModelElement::PWLock, "PWLock", "pwLock", "pwLock", ModelGroup::ConfigurationLock, ElementKind::Plain},
        {ModelElement::PWLockSet, "PWLockSet", "pwLockSet", "pwLockSet", ModelGroup::ConfigurationLock,
         ElementKind::Plain},
        {ModelElement::PWLockNewPW, "PWLockNewPW", "pwLockNewPW", "pwLockNewPW", ModelGroup::ConfigurationLock,
         ElementKind::Plain},
        {ModelElement::reserved2, "reserved2", "reserved2", "NONE", ModelGroup::Reserved, ElementKind::Plain},
    };
    for (const Trap& tr : traps) {
        // Comparing the name also ties the enum value to its table row, so a shifted table is
        // noticed.
        const ModelElementInfo& e = elementInfo(tr.id);
        EXPECT_STREQ(e.name, tr.name);
        EXPECT_STREQ(e.getter, tr.getter) << tr.name;
        EXPECT_STREQ(e.blockName, tr.block) << tr.name;
        EXPECT_EQ(e.group, tr.group) << tr.name;
        EXPECT_EQ(e.kind, tr.kind) << tr.name;
    }
    // The profile block of each element is the parameter of that name.
    STRUCT_XML_FILE_VARIABLES p;
    // Addresses are compared, not values: blockName above is only text, whereas this shows that
    // the member pointer leads to the same object.
    EXPECT_EQ(&(p.*(elementInfo(ModelElement::sub250BusPower).block)), &p.DaliSwitch);
    EXPECT_EQ(&(p.*(elementInfo(ModelElement::daPowerOnLeve).block)), &p.daPowerOnLevel);
}

// Every typed getter reaches the element of its own name and each attribute getter its own attribute.
TEST(ModelFileBinding, TypedGettersReadTheirOwnElement)
{
    // In the generated model each attribute holds its own address as text, for instance
    // "daScene9.step", so a getter reading the wrong element or attribute returns a visibly wrong
    // marker.
    const Loaded l = loadBytes(modelFile(modelWithEveryElement(0, "R0")));
    const TXMLFunctionType fn = l.root.Get_Model(0).Get_Function();
    int checked = 0;
// Expands once for each entry of modelelements.inc. The getter and stem arguments form the call
// and its result type, so a wrong one does not compile, while #element gives the XML name for the
// expected marker. The PWLock entry calls Get_pwLock() and expects the marker of "PWLock".
#define X(element, getter, stem, block, group, kind)                                                   \
    {                                                                                                  \
        const IXML##stem##Type el = fn.Get_##getter();                                                 \
        EXPECT_EQ(el.Get_default_(), QString::fromUtf8(markerText(#element, "default"))) << #element;  \
        EXPECT_EQ(el.Get_convform(), QString::fromUtf8(markerText(#element, "convform"))) << #element; \
        ++checked;                                                                                     \
    }
#include "modelfile/modelelements.inc"
#undef X
    // Entries missing from the include would simply not be tested, so the count is held against
    // the table's 116.
    EXPECT_EQ(checked, 116);

    const auto cur = fn.Get_Current();
    // Runs parallel to attrs below: position i must mean the same attribute in both. The getter is
    // called Get_default_ because default is a C++ keyword.
    const QString getters[] = {cur.Get_min(),  cur.Get_max(),  cur.Get_default_(), cur.Get_unit(),   cur.Get_address(),
                               cur.Get_size(), cur.Get_step(), cur.Get_factor(),   cur.Get_offset(), cur.Get_convform()};
    const char* attrs[] = {"min", "max", "default", "unit", "address", "size", "step", "factor", "offset", "convform"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(getters[i], QString::fromUtf8(markerText("Current", attrs[i])));
    EXPECT_EQ(fn.Get_NTCType().Get_list(), QStringLiteral("NTCType.list"));
    // The generic access used by the loader agrees with the typed one.
    for (const ModelElementInfo& e : modelElements())
        EXPECT_EQ(fn.text(e.id, ParamField::step), QString::fromUtf8(markerText(e.name, "step")));
}

TEST(ModelFileBinding, SampleFileModels)
{
    const Loaded l = load(samplePath());
    ASSERT_EQ(l.root.GetCount(), 3);
    struct Expected {
        const char* familyPrefix;
        const char* gtin;
        const char* fw;
        const char* hw;
    };
    const Expected expected[] = {{"QD", "0A1B2C000101", "0103", "0201"},
                                 {"Morvathel", "0A1B2C000202", "0210", "0102"},
                                 {"ZUV", "0A1B2C000303", "0301", "0301"}};
    QSet<QString> refs;
    for (int i = 0; i < 3; ++i) {
        const TXMLModelType m = l.root.Get_Model(i);
        EXPECT_TRUE(m.Get_familyname().startsWith(QLatin1String(expected[i].familyPrefix))) << i;
        EXPECT_EQ(m.Get_gtin(), QLatin1String(expected[i].gtin));
        EXPECT_EQ(m.Get_fw(), QLatin1String(expected[i].fw));
        EXPECT_EQ(m.Get_hw(), QLatin1String(expected[i].hw));
        EXPECT_EQ(m.Get_gtin().size(), 12);
        EXPECT_NE(m.Get_ref_num(), QStringLiteral("123456"));
        refs.insert(m.Get_ref_num());
        // Every model offers the operating current at the shared address.
        EXPECT_EQ(m.Get_Function().Get_Current().Get_address(), QStringLiteral("262"));
    }
    EXPECT_EQ(refs.size(), 3);
    // Together the three models offer every element group.
    QSet<int> offered;
    // A group counts as offered once a single element of it is present in one of the models.
    // Reserved is left out, so kModelGroupCount must not include it.
    for (int i = 0; i < 3; ++i) {
        const TXMLFunctionType fn = l.root.Get_Model(i).Get_Function();
        for (const ModelElementInfo& e : modelElements())
            if (e.group != ModelGroup::Reserved && fn.element(e.id).present())
                offered.insert(static_cast<int>(e.group));
    }
    EXPECT_EQ(offered.size(), kModelGroupCount);
}

TEST(ModelFileBinding, EdgeCases)
{
    const Loaded l = load(edgePath());
    // Remark and the lower-case model are not Model elements.
    ASSERT_EQ(l.root.GetCount(), 5);
    EXPECT_EQ(l.root.Get_version(), QStringLiteral("2.5"));
    EXPECT_EQ(l.root.Get_Model(2).Get_ref_num(), QStringLiteral("B200"));
    // Five models make 0 to 4 the valid indexes, and the first value past each end must throw.
    // Absent elements and attributes behave differently: they read as empty.
    EXPECT_THROW(l.root.Get_Model(5), std::out_of_range);
    EXPECT_THROW(l.root.Get_Model(-1), std::out_of_range);

    const TXMLFunctionType f0 = l.root.Get_Model(0).Get_Function();
    const auto cur = f0.Get_Current();
    struct Case {
        const char* what;
        QString got;
        QString want;
    };
    // The getters run while this table is built, so one that throws ends the test before the first
    // comparison. Nothing is trimmed or converted: " 700 " keeps its blanks and "0x1F4" stays
    // text. A chain through a missing Function and its missing Current still yields an empty text,
    // so callers need no check at each step. QString treats null and empty as equal, so these rows
    // do not tell the two apart.
    const Case cases[] = {
        {"missing attribute", cur.Get_unit(), QString()},
        {"empty attribute", cur.Get_offset(), QString()},
        {"spaces kept", cur.Get_max(), QStringLiteral(" 700 ")},
        {"not a number kept", cur.Get_default_(), QStringLiteral("0x1F4")},
        {"found in any order", f0.Get_pwLock().Get_default_(), QStringLiteral("123456")},
        {"misspelt element is another", f0.Get_daPowerOnLeve().Get_min(), QString()},
        {"unknown child changes nothing", f0.Get_MidnightLevel1().Get_max(), QStringLiteral("100")},
        {"missing element", f0.Get_LifeTime().Get_min(), QString()},
        {"model without serial", l.root.Get_Model(1).Get_serial(), QString()},
        {"model without Function", l.root.Get_Model(1).Get_Function().Get_Current().Get_min(), QString()},
        {"lower-case pw not found", l.root.Get_Model(2).Get_Function().Get_pwLock().Get_min(), QString()},
        {"lower-case pw set not found", l.root.Get_Model(2).Get_Function().Get_pwLockSet().Get_default_(),
         QString()},
        {"DST case matters", l.root.Get_Model(2).Get_Function().Get_MidnightDSTOFF().Get_default_(), QString()},
        {"first of two elements", l.root.Get_Model(3).Get_Function().Get_Current().Get_min(),
         QStringLiteral("100")},
        {"line break kept", l.root.Get_Model(3).Get_type(), QStringLiteral("Two\nLines")},
        {"line break in a value", l.root.Get_Model(3).Get_Function().Get_sub251LumIdent().Get_default_(),
         QStringLiteral("Hall\nNorth")},
        {"NTC list", l.root.Get_Model(4).Get_Function().Get_NTCType().Get_list(), QStringLiteral("0;1;2")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(ModelFileBinding, SetOffsetChangesOnlyItsElement)
{
    const Loaded l = loadBytes(modelFile(modelWithEveryElement(0, "R0")));
    const TXMLFunctionType fn = l.root.Get_Model(0).Get_Function();
    auto scene9 = fn.Get_daScene9();
    // Writes into the shared document, not into a copy held by scene9: the fresh getter on the
    // next line already reads "42". The other attribute and the neighbouring scenes must keep
    // their markers.
    scene9.Set_offset(QStringLiteral("42"));
    EXPECT_EQ(fn.Get_daScene9().Get_offset(), QStringLiteral("42"));
    EXPECT_EQ(fn.Get_daScene9().Get_step(), QStringLiteral("daScene9.step"));
    EXPECT_EQ(fn.Get_daScene8().Get_offset(), QStringLiteral("daScene8.offset"));
    EXPECT_EQ(fn.Get_daScene13().Get_offset(), QStringLiteral("daScene13.offset"));
    // On a missing element there is nothing to set.
    auto missing = l.root.Get_Model(0).Get_Function().Get_daScene13();
    TXMLOffsetElement none;
    // A default-built element refers to no node. Setting its offset must neither fail nor create
    // one, so present() stays false.
    none.Set_offset(QStringLiteral("1"));
    EXPECT_FALSE(none.present());
    // The generated model does contain daScene13, so this one reports present, in contrast to
    // none.
    EXPECT_TRUE(missing.present());
}

// Every file that cannot be used raises one ModelFileError with the parser's description and position.
TEST(ModelFileBinding, UnusableFilesRaiseOneError)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray content;  // empty: the file is not written
        const char* descriptionPart;
        int line;  // 0: no position
    };
    const Case cases[] = {
        {"missing.xml", QByteArray(), "not found", 0},
        {"empty.xml", "", "No document element", 1},
        {"broken.xml", "<ModelSelection>\n  <Model ref_num=\"1\">\n</ModelSelection>\n", "Start-end tags mismatch", 3},
        {"attr.xml", "<ModelSelection>\n<Model ref_num=1/>\n</ModelSelection>", "attribute", 2},
        {"root.xml", "<?xml version=\"1.0\"?>\n\n<Drivers><Model/></Drivers>", "not 'ModelSelection'", 3},
        {"case.xml", "<modelselection/>", "not 'ModelSelection'", 1},
        // Positions count the file's own bytes, whatever the parse did to them.
        {"crlf.xml", "<ModelSelection>\r\n  <Model\r\n ref_num=\"1\">\r\n</ModelSelection>\r\n", "mismatch", 4},
        {"rootcrlf.xml", "<!-- a -->\r\n<!-- b -->\r\n<Drivers\r\n/>", "not 'ModelSelection'", 3},
        {"cp1252.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<ModelSelection>\n<Model a=\"\x80\">\n",
         "", 3},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        // Opening for writing would create the file, and the case would then test an empty file
        // instead of an absent one. QByteArray makes this a comparison of contents, not of
        // pointers.
        if (QByteArray(c.name) != "missing.xml") {
            // The file object ends with this block, which flushes and closes it before the loader
            // opens the path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        try {
            LoadModelSelection(path);
            // Reached only if nothing was thrown. Another exception type passes the handler below
            // and fails the test too.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const ModelFileError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(c.descriptionPart), Qt::CaseInsensitive))
                << c.name << ": " << e.message().toStdString();
            EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.message().toStdString();
            EXPECT_EQ(e.path(), path);
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.name)));
        }
    }
}

TEST(ModelFileBinding, EmptySelectionAndWindows1252)
{
    // A root without models is a valid file with count 0, not an error.
    EXPECT_EQ(loadBytes("<ModelSelection version=\"1\"/>").root.GetCount(), 0);
    QByteArray cp = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<ModelSelection><Model familyname=\"";
    // The byte B0 becomes U+00B0, in UTF-8 C2 B0, and 80 becomes U+20AC, in UTF-8 E2 82 AC. Only
    // the second tells windows-1252 from Latin-1, where 80 is a control character.
    cp += char(0xB0);  // degree sign
    cp += char(0x80);  // euro sign
    cp += "\"/></ModelSelection>";
    EXPECT_EQ(loadBytes(cp).root.Get_Model(0).Get_familyname(), QString::fromUtf8("\xC2\xB0\xE2\x82\xAC"));
}

// Read from a file, the text comes out the same whatever the file's encoding and line ends.
TEST(ModelFileBinding, FileEncodingsAndLineEnds)
{
    QTemporaryDir dir;
    const QString family = QString::fromUtf8("Fam\xC3\xA4ly \xE2\x82\xAC");
    // Has no XML declaration, so its plain bytes count as UTF-8. The Other element stands before
    // the models to show that it is neither counted nor shifts their indexes.
    const QString body = QStringLiteral("<ModelSelection version=\"2\">\r\n <Other/>\r\n <Model familyname=\"") + family +
                         QStringLiteral("\" ref_num=\"R1\"/>\r\n <Model ref_num=\"R2\"/>\r\n</ModelSelection>\r\n");
    // FF FE marks little-endian UTF-16, so the loop writes the low byte of each unit first: the
    // euro sign U+20AC becomes AC 20.
    QByteArray utf16 = QByteArray("\xFF\xFE");
    for (QChar c : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + body) {
        utf16 += char(c.unicode() & 0xFF);
        utf16 += char(c.unicode() >> 8);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"utf8.xml", body.toUtf8()},
        {"bom.xml", "\xEF\xBB\xBF" + body.toUtf8()},
        {"utf16.xml", utf16},
        {"cp1252.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + QByteArray("<ModelSelection version=\"2\">\r\n "
                       "<Other/>\r\n <Model familyname=\"Fam\xE4ly \x80\" ref_num=\"R1\"/>\r\n <Model ref_num=\"R2\"/>\r\n"
                       "</ModelSelection>\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // QFile buffers its writes and f is still in scope here, so without closing it the loader
        // could find an incomplete file.
        f.close();
        const Loaded l = load(path);
        EXPECT_EQ(l.doc->path(), path);
        // Stops here on a wrong count, since Get_Model(1) below would throw if there were fewer
        // than two models.
        ASSERT_EQ(l.root.GetCount(), 2);
        EXPECT_EQ(l.root.Get_version(), QStringLiteral("2"));
        EXPECT_EQ(l.root.Get_Model(0).Get_familyname(), family);
        EXPECT_EQ(l.root.Get_Model(1).Get_ref_num(), QStringLiteral("R2"));
    }
}
