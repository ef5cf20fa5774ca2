/*
 * The host layer's message table (see host_messages.h).
 */
#include "host/shr/host_messages.h"

#include <utility>

namespace {

// The XML document service and the data import it serves (1100 to 1129).
constexpr std::pair<int, const char16_t*> kMessages[] = {
    {1100, u"The XML document could not be created."},
    {1101, u"XML Import Error"},
    {1102, u"XML Parse Error"},
    {1103, u"line %1, column %2"},
    {1104, u"The XML data could not be read."},
    {1105, u"The XML element could not be read."},
    {1106, u"The XML attribute could not be read."},
    {1107, u"The XML import template was not found."},
    {1108, u"The XML import template could not be parsed."},
    {1109, u"Import template: %1"},
    {1110, u"XML import trace"},
    {1111, u"The reader of the template items could not be created."},
    {1112, u"The reader of the template rows could not be created."},
    {1113, u"The reader of the plain rows could not be created."},
    {1114, u"Row element: %1"},
    {1115, u"    mapped to column %1 (%2)"},
    {1116, u"    not found: column \"%1\""},
    {1117, u"Element %1 (%2)"},
    {1118, u"Attribute %1"},
    {1119, u"The start or end column of the XML import is out of range."},
    {1120, u"Plain import: no template in use"},
    {1121, u"Importable columns: %1"},
    {1122, u"    the row element"},
    {1123, u"    dropped: column %1 (%2) is fed by an earlier item"},
    {1124, u"Row %1"},
    {1125, u"The XML data has no row element."},
    {1126, u"The XML template has no row element."},
    {1127, u"The number of columns could not be given to the reader."},
    {1128, u"The list of template items could not be created."},
    {1129, u"No item of the XML import template names a column of the report."},
};

}  // namespace

std::u16string zvshrLoadMessage(int id) {
    for (const auto& [number, text] : kMessages)
        if (number == id) return text;
    return {};
}

std::u16string zvshrFormatMessage(int id, const std::u16string& first, const std::u16string& second) {
    std::u16string text = zvshrLoadMessage(id);
    for (auto [marker, value] : {std::pair{u"%1", &first}, std::pair{u"%2", &second}}) {
        size_t at = text.find(marker);
        if (at != std::u16string::npos) text.replace(at, 2, *value);
    }
    return text;
}
