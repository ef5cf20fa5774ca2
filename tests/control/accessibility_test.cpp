// The control's accessibility object and its children, asked through IAccessible as
// a client asks: the child list and its ids, names, roles, states, locations, radio
// cells, default actions with their events, navigation in tab order, hit tests, focus,
// the rebuild after the rows change, and the object's life beside its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_fixture.h"
#include "host/shr/wstr.h"
#include "host/vm/object_texts.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/accessible.h"
#include "platform/input.h"
#include "platform/recorded_stubs.h"
#include "platform/window.h"
#include "rows/row_operations.h"
#include "tf_accessible.h"
#include "tf_current.h"
#include "tf_items.h"

namespace {

using controltest::ControlTest;

// A header title, per row a check box, three radio buttons and an edit column, and
// two buttons in the footer. Ids: title 1; row 0: paid 2, size 3..5, name 6; row 1:
// 7, 8..10, 11; buttons 12 and 13.
std::u16string orders(const std::u16string& rows = u"data(\"y\",\"S\",\"ann\", \"n\",\"M\",\"bob\")\r\n") {
    // The rows can be replaced, and an empty string gives a report without rows. The values list
    // pairs a shown text with its stored value, so "S" selects the button named Small. The two
    // button texts differ in their ampersands: one marks a mnemonic, two do not.
    return u"release 11;\r\ntabulaform(units=1)\r\nheader(height=20)\r\ndetail(height=40)\r\nfooter(height=20)\r\n"
           u"table(column=(type=char(1) name=paid dbname=\"t.paid\")\r\n"
           u" column=(type=char(1) name=size dbname=\"t.size\" values=\"Small~tS/Medium~tM/Large~tL/\")\r\n"
           u" column=(type=char(10) name=name dbname=\"t.name\"))\r\n"
           u"text(band=header x=\"0\" y=\"0\" height=\"16\" width=\"60\" text=\"&Orders\" name=title "
           u"accessiblename=\"Order list\")\r\n"
           u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"60\" checkbox.text=\"&Paid\" "
           u"checkbox.on=\"y\" checkbox.off=\"n\" tabsequence=10 name=paid_obj)\r\n"
           u"column(band=detail id=2 x=\"70\" y=\"0\" height=\"36\" width=\"90\" radiobuttons.columns=1 "
           u"tabsequence=20 name=size_obj)\r\n"
           u"column(band=detail id=3 x=\"170\" y=\"0\" height=\"16\" width=\"80\" edit.limit=0 tabsequence=30 "
           u"name=name_obj)\r\n"
           u"button(band=footer x=\"0\" y=\"0\" width=\"60\" height=\"16\" text=\"Sa&ve\" name=save)\r\n"
           u"button(band=footer x=\"70\" y=\"0\" width=\"60\" height=\"16\" text=\"S&a&ve\" name=save2)\r\n" +
           rows;
}

// The host's script object of the control and its class.
constexpr uint32_t kScriptObject = 7;
// The second number is the class under which the script object's texts are stored and looked up.
// The host record keeps a pointer to this block, so it has to outlive the control.
constexpr uint32_t kClassBlock[2] = {0, 0x4089};

// Each test calls open() to make one control with one accessibility object, then asks that object
// through the helpers below. Tests that release the object or destroy the window themselves set
// the member to null, which tells TearDown to leave it alone.
class AccessibilityTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Events raised while the base fixture sets up would otherwise be counted with the test's
        // own.
        pfWinEvents().clear();
    }
    void TearDown() override {
        // The test's reference is given back first, while the window, if the test kept it, still
        // exists.
        if (object) object->lpVtbl->Release(object);
        object = nullptr;
        // The property holds the address of a member of this fixture, so it is taken off before
        // the fixture goes away.
        if (window && IsWindow(window)) RemovePropW(window, u"CTLDATA");
        // The texts are stored outside the fixture under fixed numbers, and the next test would
        // find them if they stayed.
        zvvmForgetObjectTexts(kClassBlock[1], kScriptObject);
        ControlTest::TearDown();
    }
    // The control of the definition with the host's record holding a script object,
    // and its accessibility object.
    // A shown control is painted (its rows laid out) before the object is asked for.
    void open(const std::u16string& definition = orders(), int width = 300, int height = 200, bool shown = false) {
        record = compile(definition);
        ASSERT_TRUE(record);
        window = makeControl(record, shown ? uint32_t(WS_VISIBLE) : 0u, width, height);
        ASSERT_TRUE(window);
        if (shown) {
            ShowWindow(ownerWindow, SW_SHOW);
            pfRunUntilIdle();
        }
        // The host record is filled and attached as a window property before the accessibility
        // object is created, so the object can find its script object from the start.
        host.scriptObject = kScriptObject;
        host.caption = u"&Orders";
        host.classBlock = kClassBlock;
        zvvmSetObjectText(kClassBlock[1], kScriptObject, ZVVM_OBJECT_TEXT, u"&Orders");
        GlobalAddAtomW(u"CTLDATA");
        // The window stores only the address of `host`, which is why `host` is a member and not a
        // local variable.
        SetPropW(window, u"CTLDATA", &host);
        ASSERT_EQ(ZV_CreateTabulaformAccessible(window, &object), 0);
        ASSERT_TRUE(object);
    }
    LONG count() {
        // Starting from -1 keeps a call that writes nothing from looking like an empty list.
        LONG n = -1;
        object->lpVtbl->get_accChildCount(object, &n);
        return n;
    }
    // Serves the string getters that share this signature, chosen by a pointer to the table's
    // member. Id 0 asks the control itself, and other ids ask its children. The returned string is
    // freed here, and a null one becomes an empty text. Characters are cut to one byte, so it
    // suits ASCII texts only.
    std::string text(HRESULT (*IAccessibleVtbl::*op)(IAccessible*, VARIANT, BSTR*), LONG id, HRESULT* hr = nullptr) {
        BSTR out = nullptr;
        const HRESULT answer = (object->lpVtbl->*op)(object, pfVariantI4(id), &out);
        if (hr) *hr = answer;
        std::string s;
        for (uint32_t i = 0; out && i < SysStringLen(out); ++i) s += char(out[i]);
        SysFreeString(out);
        return s;
    }
    std::string name(LONG id) { return text(&IAccessibleVtbl::get_accName, id); }
    LONG role(LONG id) {
        VARIANT v{};
        object->lpVtbl->get_accRole(object, pfVariantI4(id), &v);
        // An answer of another type becomes -1, which matches none of the roles the tests expect.
        return v.vt == VT_I4 ? v.lVal : -1;
    }
    LONG state(LONG id) {
        // The zeroed variant makes an answer that was never written read as no state bits at all.
        VARIANT v{};
        object->lpVtbl->get_accState(object, pfVariantI4(id), &v);
        return v.lVal;
    }
    RECT location(LONG id) {
        LONG l = 0, t = 0, w = 0, h = 0;
        EXPECT_EQ(object->lpVtbl->accLocation(object, &l, &t, &w, &h, pfVariantI4(id)), S_OK) << id;
        // accLocation gives a width and a height, which are turned into right and bottom edges.
        // The coordinates are the screen's.
        return RECT{l, t, l + w, t + h};
    }
    // The id of the child a VT_DISPATCH answer holds (its reference given back).
    LONG idOf(VARIANT& v) {
        if (v.vt != VT_DISPATCH) return -1;
        auto* child = reinterpret_cast<IAccessible*>(v.pdispVal);
        LONG found = -1;
        // Asks for each child in turn and compares interface pointers, which works because the
        // control hands out the same pointer each time for the same child. Each of these lookups
        // adds a reference, released at once.
        for (LONG id = 1; id <= count(); ++id) {
            IDispatch* d = nullptr;
            object->lpVtbl->get_accChild(object, pfVariantI4(id), &d);
            if (d == v.pdispVal) found = id;
            if (d) d->lpVtbl->Release(d);
        }
        // The answer's own reference is kept until the search is over, so its pointer stays valid
        // while it is compared. The variant is then emptied, so that a later clear does not
        // release it again.
        child->lpVtbl->Release(child);
        v.vt = VT_EMPTY;
        return found;
    }
    std::vector<PFWinEvent> eventsOf(DWORD kind) {
        std::vector<PFWinEvent> out;
        // Copies the matching events in the order they were raised, which some tests check.
        for (const PFWinEvent& e : pfWinEvents())
            if (e.event == kind) out.push_back(e);
        return out;
    }
    std::u16string item(int32_t row, int32_t column) {
        // Rows and columns count from one here, unlike the zero-based rows in the comments on
        // child ids. The zeroed buffer makes an item that was not written read as an empty string.
        char16_t buffer[64] = {};
        char16_t* text = buffer;
        tfGetItemString(window, row, column, &text, 64, nullptr, 0);
        return buffer;
    }

    TFReportRecord* record = nullptr;
    HWND window = nullptr;
    IAccessible* object = nullptr;
    TFHostControlData host{};
};

TEST_F(AccessibilityTest, ChildrenAreNumberedInBandOrderWithRadioButtonsConsecutive) {
    open();
    // One title, two rows of five children and two buttons make 13.
    ASSERT_EQ(count(), 13);
    // The names come from different places: the title's accessible name, the text of the check box
    // and buttons without the mnemonic, the shown text of each radio value, and the object name
    // for the edit column. A text with two ampersands is kept whole.
    const struct {
        LONG id;
        LONG role;
        const char* name;
    } cases[] = {
        {1, ROLE_SYSTEM_STATICTEXT, "Order list"}, {2, ROLE_SYSTEM_CHECKBUTTON, "Paid"},
        {3, ROLE_SYSTEM_RADIOBUTTON, "Small"},     {4, ROLE_SYSTEM_RADIOBUTTON, "Medium"},
        {5, ROLE_SYSTEM_RADIOBUTTON, "Large"},     {6, ROLE_SYSTEM_TEXT, "name_obj"},
        {8, ROLE_SYSTEM_RADIOBUTTON, "Small"},     {11, ROLE_SYSTEM_TEXT, "name_obj"},
        {12, ROLE_SYSTEM_PUSHBUTTON, "Save"},      {13, ROLE_SYSTEM_PUSHBUTTON, "S&a&ve"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(role(c.id), c.role) << c.id;
        EXPECT_EQ(name(c.id), c.name) << c.id;
    }
    // The title's value is its text, although its name is the accessible name.
    EXPECT_EQ(text(&IAccessibleVtbl::get_accValue, 1), "Orders");
    EXPECT_EQ(text(&IAccessibleVtbl::get_accValue, 11), "bob");
    EXPECT_EQ(text(&IAccessibleVtbl::get_accKeyboardShortcut, 12), "Alt+v");
    HRESULT hr = S_OK;
    EXPECT_EQ(text(&IAccessibleVtbl::get_accKeyboardShortcut, 13, &hr), "");
    EXPECT_EQ(hr, S_FALSE);
    // Id 14 is one past the last child and is an invalid argument, whereas a missing shortcut is
    // only S_FALSE.
    text(&IAccessibleVtbl::get_accName, 14, &hr);
    EXPECT_EQ(hr, E_INVALIDARG);
    // The control itself: its script object's text without the mnemonic, the shortcut
    // of its caption, client role.
    EXPECT_EQ(name(0), "Orders");
    EXPECT_EQ(text(&IAccessibleVtbl::get_accKeyboardShortcut, 0), "Alt+O");
    EXPECT_EQ(role(0), ROLE_SYSTEM_CLIENT);
}

// The control answers for itself from what the host keeps of its script object.
TEST_F(AccessibilityTest, TheControlAnswersForItselfFromItsScriptObject) {
    open();
    // An accessible name is preferred to the text, and the text is used when that name is empty. A
    // role of 0 falls back to the client role. As in the buttons, two ampersands stay in the name.
    const struct {
        const char16_t* accessibleName;
        const char16_t* text;
        const char16_t* description;
        int32_t role;
        std::string name, describes;
        LONG answeredRole;
    } cases[] = {
        {u"Order grid", u"&Orders", u"All orders", 20, "Order grid", "All orders", 20},
        {u"", u"S&a&ve", u"", 0, "S&a&ve", "", ROLE_SYSTEM_CLIENT},
        {u"", u"", u"", 0, "", "", ROLE_SYSTEM_CLIENT},
    };
    // The same object answers all three cases, so it must read the stored texts at each call and
    // not keep what it found when it was created.
    for (const auto& c : cases) {
        zvvmSetObjectText(kClassBlock[1], kScriptObject, ZVVM_OBJECT_ACCESSIBLE_NAME, c.accessibleName);
        zvvmSetObjectText(kClassBlock[1], kScriptObject, ZVVM_OBJECT_TEXT, c.text);
        zvvmSetObjectText(kClassBlock[1], kScriptObject, ZVVM_OBJECT_ACCESSIBLE_DESCRIPTION, c.description);
        zvvmSetObjectLong(kClassBlock[1], kScriptObject, ZVVM_OBJECT_ACCESSIBLE_ROLE, c.role);
        HRESULT hr = S_OK;
        EXPECT_EQ(text(&IAccessibleVtbl::get_accName, 0, &hr), c.name);
        // An empty name is reported as S_FALSE, not as an error.
        EXPECT_EQ(hr, c.name.empty() ? S_FALSE : S_OK);
        EXPECT_EQ(text(&IAccessibleVtbl::get_accDescription, 0), c.describes);
        EXPECT_EQ(role(0), c.answeredRole);
    }
    // Another class's object of the same number is not the control's.
    zvvmSetObjectText(kClassBlock[1], kScriptObject, ZVVM_OBJECT_TEXT, u"");
    zvvmSetObjectText(0x4088, kScriptObject, ZVVM_OBJECT_TEXT, u"Other");
    EXPECT_EQ(name(0), "");
    // TearDown forgets the texts of the control's own class only, so this one has to be removed
    // here.
    zvvmForgetObjectTexts(0x4088, kScriptObject);
}

TEST_F(AccessibilityTest, LocationsStandWhereTheViewShowsTheBands) {
    open();
    RECT client;
    GetClientRect(window, &client);
    // Locations come in screen coordinates, so the client area's corner is subtracted before they
    // are compared with the bands. The header is 20 high and a detail band 40, which puts row 0 at
    // 20 and row 1 at 60.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const struct {
        LONG id;
        LONG top, height;
    } cases[] = {
        {1, 0, 16},                           // the header's title
        {6, 20, 16},                          // row 0's edit column below the header
        {11, 60, 16},                         // row 1's, one detail band lower
        {12, client.bottom - 20, 16},         // the footer's button at the bottom
    };
    for (const auto& c : cases) {
        const RECT r = location(c.id);
        EXPECT_EQ(r.top - origin.y, c.top) << c.id;
        EXPECT_EQ(r.bottom - r.top, c.height) << c.id;
    }
    // The left edges are the x values of the two buttons in the definition, 0 and 70.
    EXPECT_EQ(location(12).left - origin.x, 0);
    EXPECT_EQ(location(13).left - origin.x, 70);
}

TEST_F(AccessibilityTest, AReportWithoutRowsListsItsOtherBandsFromOne) {
    open(orders(u""));
    // Without rows, the detail columns give no children, and the footer buttons follow the title
    // directly as 2 and 3.
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(name(1), "Order list");
    EXPECT_EQ(name(2), "Save");
    EXPECT_EQ(name(3), "S&a&ve");
}

// A group's header and trailer are listed with the rows they stand around, where the
// view shows them: header, rows, trailer for each group.
TEST_F(AccessibilityTest, GroupHeadersAndTrailersStandAroundTheirRows) {
    // The control is opened shown, so that its rows and groups are laid out before the locations
    // are asked for.
    open(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
         u"table(column=(type=char(5) name=g dbname=\"t.g\") column=(type=char(5) name=v dbname=\"t.v\"))\r\n"
         u"group(level=1 header.height=20 trailer.height=20 by=(1))\r\n"
         u"text(band=header.1 x=\"0\" y=\"2\" height=\"16\" width=\"60\" text=\"Head\" name=head)\r\n"
         u"column(band=detail id=2 x=\"0\" y=\"2\" height=\"16\" width=\"60\" tabsequence=10 name=v_obj)\r\n"
         u"text(band=trailer.1 x=\"0\" y=\"2\" height=\"16\" width=\"60\" text=\"Tail\" name=tail)\r\n"
         u"data(\"a\",\"1\", \"a\",\"2\", \"b\",\"3\")\r\n",
         300, 200, true);
    std::vector<std::string> names;
    for (LONG id = 1; id <= count(); ++id) names.push_back(name(id));
    // Group "a" has two rows and "b" has one, so the ids run 1 to 4 for the first group and 5 to 7
    // for the second.
    EXPECT_EQ(names, (std::vector<std::string>{"head", "v_obj", "v_obj", "tail", "head", "v_obj", "tail"}));
    // Each stands where it is painted: the group header of "b" below the first trailer.
    const RECT firstTail = location(4), secondHead = location(5), row3 = location(6);
    // Each text starts 2 below the top of its 20-high band and is 16 high, so 2 remain below it.
    // Together with the next band's 2 that makes the gap of 4.
    EXPECT_EQ(secondHead.top, firstTail.bottom + 4);
    EXPECT_EQ(row3.top, secondHead.bottom + 4);
}

TEST_F(AccessibilityTest, CheckBoxStateActionAndItsOneEvent) {
    open();
    // The current item is put in the other row and another column, so that the check below would
    // notice if the default action moved it.
    ASSERT_EQ(tfSetCurrentRowCol(window, 2, 3), 0);
    int32_t rowBefore = 0, columnBefore = 0;
    tfGetCurrentRowCol(window, &rowBefore, &columnBefore);
    // Row 0 holds "y", the check box's on value, and row 1 holds "n", so the two boxes also offer
    // opposite actions.
    EXPECT_TRUE(state(2) & STATE_SYSTEM_CHECKED);
    EXPECT_FALSE(state(7) & STATE_SYSTEM_CHECKED);
    EXPECT_EQ(text(&IAccessibleVtbl::get_accDefaultAction, 2), "Uncheck");
    EXPECT_EQ(text(&IAccessibleVtbl::get_accDefaultAction, 7), "Check");
    // Moving the current item may have raised events of its own; from here on only those of the
    // default action are recorded.
    pfWinEvents().clear();
    EXPECT_EQ(object->lpVtbl->accDoDefaultAction(object, pfVariantI4(2)), S_OK);
    // Child 2 is the check box of the first row, so its item goes from "y" to the off value "n".
    EXPECT_EQ(item(1, 1), u"n");
    int32_t row = 0, column = 0;
    tfGetCurrentRowCol(window, &row, &column);
    EXPECT_EQ(row, rowBefore);
    EXPECT_EQ(column, columnBefore);
    const std::vector<PFWinEvent> changes = eventsOf(EVENT_OBJECT_STATECHANGE);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].child, 2);
    EXPECT_EQ(changes[0].hwnd, window);
    EXPECT_FALSE(state(2) & STATE_SYSTEM_CHECKED);
}

TEST_F(AccessibilityTest, RadioButtonDefaultActionSelectsItsValue) {
    open();
    EXPECT_TRUE(state(3) & STATE_SYSTEM_CHECKED);
    // Child 5 is the third button of row 0, Large, while the row's value "S" has child 3 checked
    // at first.
    EXPECT_EQ(object->lpVtbl->accDoDefaultAction(object, pfVariantI4(5)), S_OK);
    EXPECT_EQ(item(1, 2), u"L");
    EXPECT_TRUE(state(5) & STATE_SYSTEM_CHECKED);
    EXPECT_FALSE(state(3) & STATE_SYSTEM_CHECKED);
    // Focus to the new button, state changes of the new and the old one.
    const std::vector<PFWinEvent> changes = eventsOf(EVENT_OBJECT_STATECHANGE);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].child, 5);
    EXPECT_EQ(changes[1].child, 3);
}

TEST_F(AccessibilityTest, RadioCellsFillTheGridColumnByColumn) {
    // The button counts from zero, so its child id is one higher. Five values in two columns need
    // three grid rows, filled downwards: button 3 goes to column 3 / 3 = 1 and row 3 % 3 = 0,
    // button 2 to column 0 and row 2.
    const struct {
        const char* columns;
        int values;
        LONG button;
        int gridColumn, gridRow, gridColumns, gridRows;
    } cases[] = {
        {"2", 5, 3, 1, 0, 2, 3},   // five values in two columns: three rows
        {"2", 5, 2, 0, 2, 2, 3},
        {"0", 3, 2, 0, 2, 1, 3},   // no column count: one grid column
    };
    for (const auto& c : cases) {
        std::u16string values;
        // Builds pairs such as "v0~t0/v1~t1/". One character is used for the number, so the list
        // can hold at most ten values.
        for (int i = 0; i < c.values; ++i) values += u"v" + std::u16string(1, char16_t(u'0' + i)) + u"~t" + char16_t(u'0' + i) + u"/";
        std::u16string cols(c.columns, c.columns + 1);
        open(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=70)\r\n"
             u"table(column=(type=char(1) name=v dbname=\"t.v\" values=\"" + values + u"\"))\r\n"
             u"column(band=detail id=1 x=\"10\" y=\"0\" height=\"60\" width=\"120\" radiobuttons.columns=" + cols +
             u" tabsequence=10)\r\ndata(\"0\")\r\n");
        ASSERT_EQ(count(), c.values);
        const RECT first = location(1), cell = location(c.button + 1);
        // The object is 120 by 60, so two columns and three rows give cells of 60 by 20, and one
        // column with three rows gives 120 by 20.
        const LONG width = 120 / c.gridColumns, height = 60 / c.gridRows;
        EXPECT_EQ(cell.right - cell.left, width) << c.columns;
        EXPECT_EQ(cell.bottom - cell.top, height) << c.columns;
        EXPECT_EQ(cell.left - first.left, width * c.gridColumn) << c.columns;
        EXPECT_EQ(cell.top - first.top, height * c.gridRow) << c.columns;
        // Each case opens a control of its own, so the old one is taken down here. Setting the
        // pointers to null keeps TearDown from releasing or destroying them again after the last
        // case.
        object->lpVtbl->Release(object);
        object = nullptr;
        RemovePropW(window, u"CTLDATA");
        DestroyWindow(window);
        window = nullptr;
    }
}

TEST_F(AccessibilityTest, VisibilityFollowsTheAttributeAndTheView) {
    // Forty rows of 40 pixels: row 30 lies far below a 200-pixel view.
    std::u16string rows = u"data(";
    // Each row adds its three values, and all but the first are preceded by a comma, because the
    // data block is a single flat list.
    for (int i = 0; i < 40; ++i) rows += std::u16string(i ? u", " : u"") + u"\"y\",\"S\",\"r\"";
    open(orders(rows + u")\r\n"));
    // No visible attribute: visible (and in view).
    EXPECT_EQ(state(6) & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN), 0);
    // One title, 30 full rows of five children and the fifth child of the next row give id 156.
    const LONG far = 1 + 30 * 5 + 5;   // row 30's edit column
    EXPECT_EQ(name(far), "name_obj");
    // That row starts at 20 + 30 * 40 = 1220, well below the view, and such a child carries both
    // bits, not just the offscreen one.
    EXPECT_EQ(state(far) & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN),
              STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN);
}

// Which edit-style options make an item read-only (each style keeps its own).
TEST_F(AccessibilityTest, ReadOnlyOptionsMarkTheirItemsReadOnly) {
    // Display-only edits, read-only masks and display-only ink edits count as read-only. A
    // password edit and a scaled check box have an option set too, but can still be changed.
    const struct {
        const char16_t* style;
        bool readOnly;
    } cases[] = {
        {u"edit.limit=5", false},
        {u"edit.limit=5 edit.displayonly=yes", true},
        {u"edit.limit=5 edit.password=yes", false},
        {u"editmask.mask=\"xxx\"", false},
        {u"editmask.mask=\"xxx\" editmask.readonly=yes", true},
        {u"inkedit.displayonly=yes", true},
        {u"checkbox.text=\"x\" checkbox.on=\"y\" checkbox.off=\"n\" checkbox.scale=yes", false},
    };
    for (const auto& c : cases) {
        // Names the style in failures raised inside open() as well, where the message of the last
        // check does not reach.
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.style));
        open(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
             u"table(column=(type=char(5) name=c dbname=\"t.c\"))\r\n"
             u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"60\" tabsequence=10 " +
             std::u16string(c.style) + u")\r\ndata(\"a\")\r\n");
        ASSERT_EQ(count(), 1);
        EXPECT_EQ((state(1) & STATE_SYSTEM_READONLY) != 0, c.readOnly) << zvshrUtf16ToUtf8(c.style);
        object->lpVtbl->Release(object);
        object = nullptr;
        DestroyWindow(window);
        window = nullptr;
    }
}

TEST_F(AccessibilityTest, AnEmptyDropDownListHasNoElements) {
    open(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
         u"table(column=(type=char(5) name=c dbname=\"t.c\"))\r\n"
         u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"60\" ddlb.limit=0 tabsequence=10)\r\n"
         u"data(\"a\")\r\n");
    // The column has no values list, so the drop-down has no entries, but the item itself is still
    // one child of the control.
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(role(1), ROLE_SYSTEM_COMBOBOX);
    IDispatch* d = nullptr;
    ASSERT_EQ(object->lpVtbl->get_accChild(object, pfVariantI4(1), &d), S_OK);
    auto* child = reinterpret_cast<IAccessible*>(d);
    LONG n = -1;
    // An empty list is answered with S_FALSE and a count of 0; the -1 beforehand shows that the
    // count really was written.
    EXPECT_EQ(child->lpVtbl->get_accChildCount(child, &n), S_FALSE);
    EXPECT_EQ(n, 0);
    child->lpVtbl->Release(child);
}

// The entries of a drop-down list are its elements: their names, roles and states
// follow the list, the item's default action opens it and an element's selects it.
TEST_F(AccessibilityTest, DropDownListElementsFollowTheList) {
    open(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
         u"table(column=(type=char(5) name=c dbname=\"t.c\" values=\"Red~tR/Green~tG/Blue~tB/\"))\r\n"
         u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"60\" ddlb.limit=0 tabsequence=10)\r\n"
         u"data(\"G\", \"R\")\r\n");
    // open() left the control hidden. It is shown now, owner first, and row 1 made current, so
    // that the default action can open the list there.
    ShowWindow(ownerWindow, SW_SHOW);
    ShowWindow(window, SW_SHOW);
    ASSERT_EQ(tfSetCurrentRowCol(window, 1, 1), 0);
    pfRunUntilIdle();
    ASSERT_EQ(count(), 2);
    IDispatch* d = nullptr;
    ASSERT_EQ(object->lpVtbl->get_accChild(object, pfVariantI4(1), &d), S_OK);
    // The child is a full accessible object: id 0 is the drop-down itself, and 1 to 3 are its
    // entries. The reference is held until the end of the test.
    auto* combo = reinterpret_cast<IAccessible*>(d);
    auto elementText = [&](HRESULT (*IAccessibleVtbl::*op)(IAccessible*, VARIANT, BSTR*), LONG k) {
        BSTR out = nullptr;
        (combo->lpVtbl->*op)(combo, pfVariantI4(k), &out);
        std::string s;
        for (uint32_t i = 0; out && i < SysStringLen(out); ++i) s += char(out[i]);
        SysFreeString(out);
        return s;
    };
    auto elementState = [&](LONG k) {
        VARIANT v{};
        EXPECT_EQ(combo->lpVtbl->get_accState(combo, pfVariantI4(k), &v), S_OK) << k;
        // Other state bits are masked out, so the comparisons below concern selection and
        // visibility alone.
        return v.lVal & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_INVISIBLE);
    };
    LONG n = 0;
    EXPECT_EQ(combo->lpVtbl->get_accChildCount(combo, &n), S_OK);
    EXPECT_EQ(n, 3);
    // Entries count from one in the order of the values list, and their names are the shown texts,
    // not the stored "G".
    EXPECT_EQ(elementText(&IAccessibleVtbl::get_accName, 2), "Green");
    VARIANT r{};
    combo->lpVtbl->get_accRole(combo, pfVariantI4(2), &r);
    EXPECT_EQ(r.lVal, ROLE_SYSTEM_LISTITEM);
    EXPECT_EQ(elementText(&IAccessibleVtbl::get_accDefaultAction, 2), "Select");

    // Closed: the entries other than the item's are not seen.
    EXPECT_EQ(elementText(&IAccessibleVtbl::get_accDefaultAction, 0), "Open");
    // The item's value is "G", so Red, the first entry, is not the one shown while the list is
    // closed.
    EXPECT_EQ(elementState(1), STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(combo->lpVtbl->accDoDefaultAction(combo, pfVariantI4(3)), S_FALSE) << "no open list to select in";
    EXPECT_EQ(combo->lpVtbl->accDoDefaultAction(combo, pfVariantI4(0)), S_OK);
    // Lets the messages of the opening run before the list is asked about its state.
    pfRunUntilIdle();
    EXPECT_EQ(elementText(&IAccessibleVtbl::get_accDefaultAction, 0), "Close");
    EXPECT_EQ(record->table->currentRow, 0) << "the current item stays";
    // The opened list starts on Green, the item's value; Red is now visible but not selected, so
    // neither bit is left.
    EXPECT_EQ(elementState(2), STATE_SYSTEM_SELECTED);
    EXPECT_EQ(elementState(1), 0);
    // The same action that was refused with the list closed now moves the selection from Green to
    // Blue.
    EXPECT_EQ(combo->lpVtbl->accDoDefaultAction(combo, pfVariantI4(3)), S_OK);
    EXPECT_EQ(elementState(3), STATE_SYSTEM_SELECTED);
    EXPECT_EQ(elementState(2), 0);
    VARIANT v{};
    EXPECT_EQ(combo->lpVtbl->get_accState(combo, pfVariantI4(4), &v), E_INVALIDARG) << "no fourth entry";
    combo->lpVtbl->Release(combo);
}

TEST_F(AccessibilityTest, NavigationFollowsTheTabOrderByRow) {
    open();
    VARIANT end{};
    // The first and last tab stops: row 0's check box, row 1's edit column.
    ASSERT_EQ(object->lpVtbl->accNavigate(object, NAVDIR_FIRSTCHILD, pfVariantI4(1), &end), S_OK);
    EXPECT_EQ(idOf(end), 2);
    ASSERT_EQ(object->lpVtbl->accNavigate(object, NAVDIR_LASTCHILD, pfVariantI4(1), &end), S_OK);
    EXPECT_EQ(idOf(end), 11);
    // The radio buttons of one row act as a single stop, represented by the first of them. From
    // the check box the next stop is 3, and back from row 1's edit column it is 8, although that
    // row's value "M" belongs to button 9.
    ASSERT_EQ(object->lpVtbl->accNavigate(object, NAVDIR_NEXT, pfVariantI4(2), &end), S_OK);
    EXPECT_EQ(idOf(end), 3);
    ASSERT_EQ(object->lpVtbl->accNavigate(object, NAVDIR_PREVIOUS, pfVariantI4(11), &end), S_OK);
    EXPECT_EQ(idOf(end), 8);
    // Past the last stop there is no wrap to the first. The control itself has no next object
    // either, and the downward direction is not answered.
    EXPECT_EQ(object->lpVtbl->accNavigate(object, NAVDIR_NEXT, pfVariantI4(11), &end), S_FALSE);
    EXPECT_EQ(object->lpVtbl->accNavigate(object, NAVDIR_NEXT, pfVariantI4(0), &end), S_FALSE);
    EXPECT_EQ(object->lpVtbl->accNavigate(object, NAVDIR_DOWN, pfVariantI4(2), &end), S_FALSE);
}

TEST_F(AccessibilityTest, HitTestTakesTheBorderAndRefusesOutside) {
    open();
    RECT r;
    GetWindowRect(window, &r);
    VARIANT hit{};
    // The right and bottom edges still count as part of the control, and one pixel further right
    // is outside.
    EXPECT_EQ(object->lpVtbl->accHitTest(object, r.right, r.bottom, &hit), S_OK);
    EXPECT_TRUE(hit.vt == VT_I4 || hit.vt == VT_DISPATCH);
    // The answer may hold a reference to a child, which clearing the variant releases before it is
    // used again.
    VariantClear(&hit);
    EXPECT_EQ(object->lpVtbl->accHitTest(object, r.right + 1, r.bottom, &hit), S_FALSE);
    EXPECT_EQ(hit.vt, VT_EMPTY);
    // A point one pixel inside the reported location of row 0's edit column must lead back to that
    // same child, so hit tests and locations agree.
    const RECT edit = location(6);
    ASSERT_EQ(object->lpVtbl->accHitTest(object, edit.left + 1, edit.top + 1, &hit), S_OK);
    EXPECT_EQ(idOf(hit), 6);
}

TEST_F(AccessibilityTest, FocusAnswersTheCurrentItemAndMovesRaiseFocusEvents) {
    open();
    // The control gets the focus first, and the events of that step are dropped, so that those
    // seen below come from the move.
    SetFocus(window);
    pfWinEvents().clear();
    ASSERT_EQ(tfSetCurrentRowCol(window, 2, 3), 0);
    const std::vector<PFWinEvent> focus = eventsOf(EVENT_OBJECT_FOCUS);
    ASSERT_FALSE(focus.empty());
    // Row 2, column 3 in the setter's counting is the edit column of the second row, child 11. The
    // last event is taken because a move may raise more than one.
    EXPECT_EQ(focus.back().child, 11);
    EXPECT_EQ(focus.back().object, OBJID_CLIENT);
    VARIANT v{};
    ASSERT_EQ(object->lpVtbl->get_accFocus(object, &v), S_OK);
    if (v.vt == VT_I4) {
        // The editor holds the focus: it overlaps the current item's child.
        EXPECT_EQ(v.lVal, 0);
    } else {
        EXPECT_EQ(idOf(v), 11);
    }
}

TEST_F(AccessibilityTest, TheListIsRebuiltAtTheFirstLookupAfterTheRowsChange) {
    open();
    ASSERT_EQ(count(), 13);
    // A third row brings five more children, so the list should grow from 13 to 1 + 3 * 5 + 2 =
    // 18.
    ASSERT_GT(tfInsertRow(record, 0, 0, 0), 0);
    EXPECT_EQ(count(), 13);   // not refreshed by the count
    // Id 16 is 1 + 2 * 5 + 5 and lies beyond the old list of 13, so it can only be answered after
    // a rebuild.
    EXPECT_EQ(name(16), "name_obj");   // the lookup rebuilds: row 2's edit column
    EXPECT_EQ(count(), 18);
    EXPECT_EQ(name(18), "S&a&ve");
}

// A client's own object, counting its releases.
class Foreign final : public PFAccessibleObject {
public:
    explicit Foreign(int* released) : released_(released) {}

protected:
    // Runs when the last reference goes, so the counter shows whether the object was let go
    // completely, not how often Release was called.
    void LastRelease() override { ++*released_; }

private:
    int* released_;
};

TEST_F(AccessibilityTest, OneObjectPerControlWithAReferenceForEachCaller) {
    open();
    IAccessible* second = nullptr;
    // The second call hands out the existing object with a reference for the new caller. The third
    // finds it already in the slot and adds none, so a single release balances both.
    ASSERT_EQ(ZV_CreateTabulaformAccessible(window, &second), 0);
    EXPECT_EQ(second, object);
    // The slot holding the object already: nothing changes.
    ASSERT_EQ(ZV_CreateTabulaformAccessible(window, &second), 0);
    EXPECT_EQ(second, object);
    second->lpVtbl->Release(second);
    EXPECT_EQ(record->accessible != nullptr, true);
    EXPECT_EQ(name(12), "Save");   // the first caller's reference still holds it
    // With the last caller's reference gone, the record's pointer becomes null: the record does
    // not keep the object alive by itself.
    object->lpVtbl->Release(object);
    object = nullptr;
    EXPECT_EQ(record->accessible, nullptr);
    // A foreign object in the slot is released, the control's object handed out.
    int released = 0;
    // The slot is read as well as written: what it holds on entry is the caller's reference, which
    // the call takes over and releases.
    IAccessible* slot = (new Foreign(&released))->face();
    ASSERT_EQ(ZV_CreateTabulaformAccessible(window, &slot), 0);
    EXPECT_EQ(released, 1);
    ASSERT_TRUE(slot);
    EXPECT_NE(PFAccessibleObject::Of(slot), nullptr);
    // Handed to the fixture, so that TearDown releases it.
    object = slot;
}

TEST_F(AccessibilityTest, CallsAfterTheWindowIsGoneFail) {
    open();
    IDispatch* d = nullptr;
    // The child is taken while the window still exists, to show that it too fails afterwards and
    // not only the control's object.
    ASSERT_EQ(object->lpVtbl->get_accChild(object, pfVariantI4(12), &d), S_OK);
    auto* child = reinterpret_cast<IAccessible*>(d);
    RemovePropW(window, u"CTLDATA");
    DestroyWindow(window);
    // Both objects outlive the window because the test still holds their references; only their
    // calls must answer E_FAIL.
    window = nullptr;
    HRESULT hr = S_OK;
    text(&IAccessibleVtbl::get_accName, 0, &hr);
    EXPECT_EQ(hr, E_FAIL);
    LONG l, t, w, h;
    EXPECT_EQ(object->lpVtbl->accLocation(object, &l, &t, &w, &h, pfVariantI4(0)), E_FAIL);
    VARIANT v{};
    EXPECT_EQ(object->lpVtbl->accHitTest(object, 1, 1, &v), E_FAIL);
    BSTR name = nullptr;
    // On the child's own interface id 0 means the child itself.
    EXPECT_EQ(child->lpVtbl->get_accName(child, pfVariantI4(0), &name), E_FAIL);
    child->lpVtbl->Release(child);
}

}  // namespace
