/*
 * The names every XML export writes: the band marker and its values, the XML Schema
 * and instance namespaces, the instance attributes, the namespace declarations, the
 * XML Schema elements, attributes and simple types, and the DTD's "#PCDATA". They are
 * made once per process, at the first template run, and live until it ends.
 */
#pragma once
#include <string>

struct TFXmlNameTable {
    std::u16string ansiLocale;   // "." and the ANSI code page
    std::u16string bandMarker = u"__zvband";
    std::u16string bandDetail = u"detail";
    std::u16string bandGroup = u"group";
    std::u16string empty;
    std::u16string schemaNamespace = u"http://www.w3.org/2001/XMLSchema";
    std::u16string instanceNamespace = u"http://www.w3.org/2001/XMLSchema-instance";
    std::u16string noNamespaceSchemaLocation = u"xsi:noNamespaceSchemaLocation";
    std::u16string schemaLocation = u"xsi:schemaLocation";
    std::u16string nil = u"xsi:nil";
    std::u16string xmlns = u"xmlns";
    std::u16string xmlnsXs = u"xmlns:xs";
    std::u16string xmlnsXsi = u"xmlns:xsi";
    std::u16string schemaPrefix = u"xs";
    std::u16string pcdata = u"#PCDATA";

    // The table, built at the first call (once, whichever thread asks first).
    static const TFXmlNameTable& Build();
};
