/*
 * The four factories through which the host's report painter makes template objects
 * (tf_data_templates.h); what they make belongs to the caller.
 */
#include "tf_data_templates.h"

#include <new>

#include "model/data_templates.h"

TF_EXPORT ITF_ExportDataXMLTemplate* CreateXMLTemplate() { return new (std::nothrow) CTF_ExportDataXMLTemplate(); }

TF_EXPORT ITF_ExportDataXHTMLTemplate* CreateXHTMLTemplate() { return new (std::nothrow) CTF_ExportDataXHTMLTemplate(); }

TF_EXPORT ITF_DataTemplateList* CreateExportDataList() { return tfNewExportChain(); }

TF_EXPORT ITF_DataTemplateList* CreateImportDataList() { return tfNewImportList(); }
