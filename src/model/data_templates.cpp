/*
 * The report's template objects (see data_templates.h).
 */
#include "model/data_templates.h"

#include <new>
#include <string_view>

#include "expr/attr_value.h"
#include "host/shr/wstr.h"
#include "model/host_string.h"
#include "model/modify_attr.h"
#include "model/report_record.h"

namespace {

// Stores the setting in the slot unless it is already there (the old record freed).
void keepSetting(ZVHeap* heap, TFAttrValue** slot, TFAttrValue* value) {
    // Callers may pass the record the slot already holds, to have it split again. Replacing it by
    // itself would free the record they go on to read.
    if (*slot != value) tfReplaceAttrValue(heap, slot, value);
}

// A numeric setting split into its whole number (the leading digits of its constant
// part, `fallback` without a text) and its expression.
void splitNumber(const TFAttrValue* value, int32_t fallback, int32_t* number, ZVXmlString** expression) {
    // The text "2<TAB>x > 1" (with a real TAB) gives the number 2 and the expression "x > 1". The
    // fallback serves only a missing text: an empty one counts as present and reads as 0.
    const TFSettingParts parts = tfSplitSettingText(value);
    *number = parts.present ? int32_t(_wtol(parts.constant.c_str())) : fallback;
    // Without a TAB the null text clears an expression left from an earlier setting.
    tfSetHostText(expression, parts.hasExpression ? parts.expression.c_str() : nullptr);
}

// A missing string on either side is no match, so a nameless template is never found, not even by
// a null name.
bool hasName(const ZVXmlString* text, const ZVXmlString* name) { return text && name && *text == *name; }

// `first` must have been made from an ITF_ExportDataXMLTemplate pointer. The template class has
// two interface bases at different addresses, and a cast from void* adjusts nothing.
bool xmlTemplateNamed(void* first, const ZVXmlString* name) {
    ITF_ExportDataXMLTemplate* found = nullptr;
    if (first) static_cast<ITF_ExportDataXMLTemplate*>(first)->FindTemplate(name, &found);
    return found != nullptr;
}

bool xhtmlTemplateNamed(void* first, const ZVXmlString* name) {
    ITF_ExportDataXHTMLTemplate* found = nullptr;
    if (first) static_cast<ITF_ExportDataXHTMLTemplate*>(first)->FindTemplate(name, &found);
    return found != nullptr;
}

// Here `first` must be the import view, as CTF_ImportDataXMLTemplateList::GetFirstTemplate returns
// it for borrowed templates; the export pointer to the same object would be the wrong address.
bool importTemplateNamed(void* first, const ZVXmlString* name) {
    ITF_ImportDataXMLTemplate* found = nullptr;
    if (first) static_cast<ITF_ImportDataXMLTemplate*>(first)->FindTemplate(name, &found);
    return found != nullptr;
}

// These downcasts hold only for templates of the classes in this module. A null interface stays
// null, which SetNext and SetPrevious rely on to end a chain.
CTF_ExportDataXMLTemplate* asTemplate(ITF_ExportDataXMLTemplate* t) { return static_cast<CTF_ExportDataXMLTemplate*>(t); }
CTF_ExportDataXHTMLTemplate* asTemplate(ITF_ExportDataXHTMLTemplate* t) {
    return static_cast<CTF_ExportDataXHTMLTemplate*>(t);
}

}  // namespace

// The chain operations both template kinds share: T is the template class, I the
// interface its list keeps the first template as.
struct TFTemplateChain {
    // `added` must not be linked elsewhere, since its former neighbours are not touched. Putting B
    // after A in A-C first gives B its links to A and C, then points C back at B, and only then
    // overwrites A's next link, which was still needed to reach C.
    template <class T>
    static void insertAfter(T* self, T* added) {
        added->next_ = self->next_;
        added->previous_ = self;
        if (self->next_) self->next_->previous_ = added;
        self->next_ = added;
        added->owner_ = self->owner_;
    }
    // The mirror of insertAfter, with one more duty: a template put before the first one becomes
    // the list's first.
    template <class I, class T>
    static void insertBefore(T* self, T* added) {
        added->previous_ = self->previous_;
        added->next_ = self;
        if (self->previous_) self->previous_->next_ = added;
        self->previous_ = added;
        added->owner_ = self->owner_;
        // GetFirstTemplate returns a void* made from the interface pointer, so `self` is cast to
        // I* before comparing. By now `added` is linked to `self`, so the walk in SetFirstTemplate
        // reaches the whole chain.
        if (self->owner_ && self->owner_->GetFirstTemplate() == static_cast<I*>(self))
            self->owner_->SetFirstTemplate(static_cast<I*>(added));
    }
    // Takes the template out of its chain; the list's first template must not keep
    // pointing at it.
    template <class I, class T>
    static void unlink(T* self) {
        // Must run while self's next link is intact, as that template becomes the first. Otherwise
        // the list would later walk, and in its destructor delete, a template that is gone.
        if (self->owner_ && self->owner_->GetFirstTemplate() == static_cast<I*>(self))
            self->owner_->SetFirstTemplate(self->next_ ? static_cast<I*>(self->next_) : nullptr);
        // Only the neighbours are rejoined; self keeps its old links and owner, which is enough as
        // both callers delete it at once.
        if (self->previous_) self->previous_->next_ = self->next_;
        if (self->next_) self->next_->previous_ = self->previous_;
    }
};


// Only the first TAB splits: "a<TAB>b<TAB>c" gives the constant "a" and the expression "b<TAB>c".
// A null record or null text leaves `present` false, while an empty text is present with an empty
// constant.
TFSettingParts tfSplitSettingText(const TFAttrValue* value) {
    TFSettingParts parts;
    if (!value || !value->text) return parts;
    parts.present = true;
    const std::u16string_view text(value->text);
    const size_t tab = text.find(u'\t');
    // Without a TAB the position is npos, and substr then takes the whole text.
    parts.constant = std::u16string(text.substr(0, tab));
    if (tab == std::u16string_view::npos) return parts;
    parts.hasExpression = true;
    parts.expression = std::u16string(text.substr(tab + 1));
    return parts;
}

// The new reference is taken before the old one is dropped, so setting a slot to the string it
// already holds cannot destroy that string in between.
void tfSetHostString(ZVXmlString** slot, ZVXmlString* text) {
    if (text) text->AddRef();
    if (*slot) (*slot)->Release();
    *slot = text;
}

// The new string is made before the old one is released, so `text` may point into the slot's
// current string. The slot takes over the reference that the conversion yields, so no AddRef
// follows.
void tfSetHostText(ZVXmlString** slot, const char16_t* text) {
    ZVXmlString* made = nullptr;
    tfWideStringToHostString(&made, text);
    if (*slot) (*slot)->Release();
    *slot = made;
}

const char16_t* tfHostText(const ZVXmlString* text) { return text ? text->text().c_str() : nullptr; }

// The lists.

CTF_DataTemplateList::~CTF_DataTemplateList() {
    // Only the host strings are released here. The setting's record belongs to the report heap,
    // which the list does not keep.
    tfSetHostString(&templateName_, nullptr);
    tfSetHostString(&templateNameExpr_, nullptr);
}

ITF_DataTemplateList* CTF_DataTemplateList::FindList(int32_t kind) {
    // Searches forward only, so a search that must reach every object has to start at the head of
    // the chain.
    for (CTF_DataTemplateList* list = this; list; list = list->next_)
        if (list->kind_ == kind) return list;
    return nullptr;
}

// Stores the pointer and nothing more; the export lists override this to make themselves the owner
// of the templates too.
ITF_DataTemplateList* CTF_DataTemplateList::SetFirstTemplate(void* first) {
    first_ = first;
    return this;
}

// Changes the name alone. The setting's record and the expression stay as they are, whereas
// SplitTemplateEntry sets all three together.
int32_t CTF_DataTemplateList::SetTemplateName(ZVXmlString* text) {
    tfSetHostString(&templateName_, text);
    return 0;
}

int32_t CTF_DataTemplateList::SetTemplateNameExpr(ZVXmlString* text) {
    tfSetHostString(&templateNameExpr_, text);
    return 0;
}

// A reference on one object also counts for all objects after it, but not for those before it. It
// must therefore be given back through the same object it was taken on, or the counts along the
// chain drift apart.
int32_t CTF_DataTemplateList::AddRef() {
    const int32_t count = ++references_;
    if (next_) next_->AddRef();
    return count;
}

// The rest of the chain is released first, because next_ is out of reach once this object is
// deleted. With a count of 1 on each, releasing the XML head deletes the XHTML list, then the PDF
// object, then the head.
int32_t CTF_DataTemplateList::Release() {
    if (next_) next_->Release();
    const int32_t count = --references_;
    if (count == 0) delete this;
    return count;
}

// Takes no reference: the one `list` was created with becomes the chain's. Its count should equal
// that of the objects before it, since later calls on the head move all counts together.
void CTF_DataTemplateList::Append(CTF_DataTemplateList* list) {
    CTF_DataTemplateList* last = this;
    while (last->next_) last = last->next_;
    list->previous_ = last;
    last->next_ = list;
}

// "invoice<TAB>if(a, b, c)" sets the name to "invoice" and the expression to "if(a, b, c)". Both
// are copies, independent of the record, and a null value clears both.
void CTF_DataTemplateList::SplitTemplateEntry(ZVHeap* heap, TFAttrValue* value) {
    keepSetting(heap, &templateSetting_, value);
    const TFSettingParts parts = tfSplitSettingText(value);
    tfSetHostText(&templateName_, parts.present ? parts.constant.c_str() : nullptr);
    tfSetHostText(&templateNameExpr_, parts.hasExpression ? parts.expression.c_str() : nullptr);
}

int32_t CTF_DataTemplateList::acceptsWhenNamed(const TFAttrValue* setting,
                                               bool (*found)(void* first, const ZVXmlString* name), void* first) {
    // A TAB anywhere lets the setting through unchecked, even if its constant part names no
    // template. An empty text passes as well.
    if (!setting || !setting->text || !*setting->text || wcschr(setting->text, u'\t')) return 1;
    ZVXmlString* name = nullptr;
    tfWideStringToHostString(&name, setting->text);
    // With no templates `first` is null and the finders report nothing, so a plain name is then
    // refused. The name string serves only this search and is released right after it.
    const bool named = name && found(first, name);
    if (name) name->Release();
    return named ? 1 : 0;
}

CTF_ExportDataXMLTemplateList::~CTF_ExportDataXMLTemplateList() {
    // The list owns its templates. The next pointer is read before the delete, and the templates
    // are deleted directly rather than through Remove, since nothing needs relinking.
    for (CTF_ExportDataXMLTemplate* t = firstTemplate(); t;) {
        CTF_ExportDataXMLTemplate* next = t->next();
        delete t;
        t = next;
    }
    tfSetHostString(&headGroupsExpr_, nullptr);
    tfSetHostString(&includeWhitespaceExpr_, nullptr);
}

// `first` must come from an ITF_ExportDataXMLTemplate pointer, as firstTemplate casts it back to
// that. Templates linked after it get this list as owner too; those held before are neither freed
// nor detached. Null empties the list.
ITF_DataTemplateList* CTF_ExportDataXMLTemplateList::SetFirstTemplate(void* first) {
    first_ = first;
    for (CTF_ExportDataXMLTemplate* t = firstTemplate(); t; t = t->next()) t->setOwner(this);
    return this;
}

int32_t CTF_ExportDataXMLTemplateList::AcceptTemplateName(const TFAttrValue* setting) {
    return acceptsWhenNamed(setting, xmlTemplateNamed, first_);
}

// Sets the number alone; the attribute record and the expression keep their values, unlike in
// SplitHeadGroups.
int32_t CTF_ExportDataXMLTemplateList::SetHeadGroups(int32_t value) {
    headGroups_ = value;
    return 0;
}

int32_t CTF_ExportDataXMLTemplateList::SetHeadGroupsExpr(ZVXmlString* text) {
    tfSetHostString(&headGroupsExpr_, text);
    return 0;
}

int32_t CTF_ExportDataXMLTemplateList::SetIncludeWhitespace(int32_t value) {
    includeWhitespace_ = value;
    return 0;
}

int32_t CTF_ExportDataXMLTemplateList::SetIncludeWhitespaceExpr(ZVXmlString* text) {
    tfSetHostString(&includeWhitespaceExpr_, text);
    return 0;
}

int32_t CTF_ExportDataXMLTemplateList::SetMetaDataType(int32_t value) {
    metadataType_ = value;
    return 0;
}

int32_t CTF_ExportDataXMLTemplateList::SetSaveMetaData(int32_t value) {
    saveMetadata_ = value;
    return 0;
}

void CTF_ExportDataXMLTemplateList::AppendTemplate(CTF_ExportDataXMLTemplate* added) {
    CTF_ExportDataXMLTemplate* last = firstTemplate();
    if (!last) {
        // The cast to the interface matters, since the parameter is a void* that is later read
        // back as exactly that type. This path also sets the owner.
        SetFirstTemplate(static_cast<ITF_ExportDataXMLTemplate*>(added));
        return;
    }
    while (last->next()) last = last->next();
    // The owner comes from the last template, so it needs no setting here.
    last->InsertAfter(added);
}

size_t CTF_ExportDataXMLTemplateList::TemplateCount() const {
    size_t n = 0;
    for (const CTF_ExportDataXMLTemplate* t = firstTemplate(); t; t = t->next()) ++n;
    return n;
}

// Compares exactly, case included, and passes over nameless templates. With duplicate names the
// later ones cannot be reached this way.
CTF_ExportDataXMLTemplate* CTF_ExportDataXMLTemplateList::FindByName(const char16_t* name) const {
    if (!name) return nullptr;
    for (CTF_ExportDataXMLTemplate* t = firstTemplate(); t; t = t->next())
        if (t->text(TF_XMLT_NAME) && wcscmp(t->text(TF_XMLT_NAME), name) == 0) return t;
    return nullptr;
}

// A missing setting gives 1, the same as a new list has, while "0<TAB>x > 1" gives 0 and the
// expression "x > 1". An empty text gives 0, not 1.
void CTF_ExportDataXMLTemplateList::SplitHeadGroups(ZVHeap* heap, TFAttrValue* value) {
    keepSetting(heap, &headGroupsSetting_, value);
    splitNumber(value, 1, &headGroups_, &headGroupsExpr_);
}

// Here a missing setting means 0, so an empty text and no text come to the same number.
void CTF_ExportDataXMLTemplateList::SplitIncludeWhitespace(ZVHeap* heap, TFAttrValue* value) {
    keepSetting(heap, &includeWhitespaceSetting_, value);
    splitNumber(value, 0, &includeWhitespace_, &includeWhitespaceExpr_);
}

CTF_ExportDataPDF::~CTF_ExportDataPDF() {
    // The loop variable is a reference to the slot, so each slot is itself set to null as its
    // string is released.
    for (ZVXmlString*& text : expressions_) tfSetHostString(&text, nullptr);
}

// The method is a plain number, with no attribute record or expression beside it.
int32_t CTF_ExportDataPDF::SetMethod(int32_t value) {
    method_ = value;
    return 0;
}

int32_t CTF_ExportDataPDF::SetCustomPostScript(int32_t value) {
    numbers_[kCustomPostScript] = value;
    return 0;
}

int32_t CTF_ExportDataPDF::SetCustomPostScriptExpr(ZVXmlString* text) {
    tfSetHostString(&expressions_[kCustomPostScript], text);
    return 0;
}

int32_t CTF_ExportDataPDF::SetPrint(int32_t value) {
    numbers_[kPrint] = value;
    return 0;
}

int32_t CTF_ExportDataPDF::SetPrintExpr(ZVXmlString* text) {
    tfSetHostString(&expressions_[kPrint], text);
    return 0;
}

// `option` indexes three parallel arrays of two entries and is not checked, so it must be
// kCustomPostScript or kPrint. Setting kPrint to "1" puts 1 into numbers_[1] and clears
// expressions_[1].
void CTF_ExportDataPDF::SetOption(ZVHeap* heap, int option, TFAttrValue* value) {
    keepSetting(heap, &settings_[option], value);
    splitNumber(value, 0, &numbers_[option], &expressions_[option]);
}

CTF_ExportDataXHTMLTemplateList::~CTF_ExportDataXHTMLTemplateList() {
    // Frees the owned templates as the XML list does, reading each next link before its template
    // is deleted.
    for (auto* t = static_cast<CTF_ExportDataXHTMLTemplate*>(static_cast<ITF_ExportDataXHTMLTemplate*>(first_)); t;) {
        CTF_ExportDataXHTMLTemplate* next = t->next();
        delete t;
        t = next;
    }
}

// `first` must have been an ITF_ExportDataXHTMLTemplate pointer. All templates from it onward
// learn their owner here, which insertBefore and unlink need to keep the list's first template
// right.
ITF_DataTemplateList* CTF_ExportDataXHTMLTemplateList::SetFirstTemplate(void* first) {
    first_ = first;
    for (auto* t = static_cast<CTF_ExportDataXHTMLTemplate*>(static_cast<ITF_ExportDataXHTMLTemplate*>(first)); t;
         t = t->next())
        t->setOwner(this);
    return this;
}

int32_t CTF_ExportDataXHTMLTemplateList::AcceptTemplateName(const TFAttrValue* setting) {
    return acceptsWhenNamed(setting, xhtmlTemplateNamed, first_);
}

// The first template goes through SetFirstTemplate to get its owner; later ones inherit it from
// the template they follow.
void CTF_ExportDataXHTMLTemplateList::AppendTemplate(CTF_ExportDataXHTMLTemplate* added) {
    CTF_ExportDataXHTMLTemplate* last = firstTemplate();
    if (!last) {
        SetFirstTemplate(static_cast<ITF_ExportDataXHTMLTemplate*>(added));
        return;
    }
    while (last->next()) last = last->next();
    last->InsertAfter(added);
}

size_t CTF_ExportDataXHTMLTemplateList::TemplateCount() const {
    size_t n = 0;
    for (const CTF_ExportDataXHTMLTemplate* t = firstTemplate(); t; t = t->next()) ++n;
    return n;
}

void* CTF_ImportDataXMLTemplateList::GetFirstTemplate() {
    // A borrowing list asks its lender on every call, so it follows templates added to or removed
    // from the export list. Its own first_ counts only without a lender, and the lender must still
    // be alive.
    if (!lender_) return first_;
    CTF_ExportDataXMLTemplate* first = lender_->firstTemplate();
    // Hands out the import interface, as the export pointer kept by the lender has another address
    // in the same object.
    return first ? first->GetImportTemplate() : nullptr;
}

int32_t CTF_ImportDataXMLTemplateList::AcceptTemplateName(const TFAttrValue* setting) {
    // Uses GetFirstTemplate() and not first_, which does not show the borrowed templates.
    return acceptsWhenNamed(setting, importTemplateNamed, GetFirstTemplate());
}

// The XML template.

CTF_ExportDataXMLTemplate::~CTF_ExportDataXMLTemplate() {
    // Releases the texts but leaves the chain alone. To delete a single linked template use
    // Remove, or its neighbours and list keep pointing at it.
    for (ZVXmlString*& text : texts_) tfSetHostString(&text, nullptr);
}

// Starts at this template, so earlier ones are not seen; call it on the first to search the whole
// list.
CTF_ExportDataXMLTemplate* CTF_ExportDataXMLTemplate::find(const ZVXmlString* name) {
    for (CTF_ExportDataXMLTemplate* t = this; t; t = t->next_)
        if (hasName(t->texts_[TF_XMLT_NAME], name)) return t;
    return nullptr;
}

// Returns 0 whether or not the name was found, so callers must test *out. The overloads differ
// only in the interface they hand back.
int32_t CTF_ExportDataXMLTemplate::FindTemplate(const ZVXmlString* name, ITF_ExportDataXMLTemplate** out) {
    *out = find(name);
    return 0;
}

int32_t CTF_ExportDataXMLTemplate::FindTemplate(const ZVXmlString* name, ITF_ImportDataXMLTemplate** out) {
    // Runs the same search over the same chain, then turns the match into its import view.
    CTF_ExportDataXMLTemplate* found = find(name);
    *out = found ? found->GetImportTemplate() : nullptr;
    return 0;
}

int32_t CTF_ExportDataXMLTemplate::GetNext(ITF_ExportDataXMLTemplate** out) {
    *out = next_;
    return 0;
}

int32_t CTF_ExportDataXMLTemplate::GetNext(ITF_ImportDataXMLTemplate** out) {
    *out = next_ ? next_->GetImportTemplate() : nullptr;
    return 0;
}

int32_t CTF_ExportDataXMLTemplate::GetPrevious(ITF_ExportDataXMLTemplate** out) {
    *out = previous_;
    return 0;
}

int32_t CTF_ExportDataXMLTemplate::GetPrevious(ITF_ImportDataXMLTemplate** out) {
    *out = previous_ ? previous_->GetImportTemplate() : nullptr;
    return 0;
}

// The new template joins this one's list through the owner copied in insertAfter, and the list
// then deletes it in its destructor.
int32_t CTF_ExportDataXMLTemplate::InsertAfter(ITF_ExportDataXMLTemplate* added) {
    TFTemplateChain::insertAfter(this, asTemplate(added));
    return 0;
}

int32_t CTF_ExportDataXMLTemplate::InsertBefore(ITF_ExportDataXMLTemplate* added) {
    TFTemplateChain::insertBefore<ITF_ExportDataXMLTemplate>(this, asTemplate(added));
    return 0;
}

// Unlinks first, as that reads this object's links and owner. The template is gone on return, so
// the caller must not use its pointer again.
int32_t CTF_ExportDataXMLTemplate::Remove() {
    TFTemplateChain::unlink<ITF_ExportDataXMLTemplate>(this);
    delete this;
    return 0;
}

// Sets this side of the link only: the neighbour's back link, the owner and the list's first
// template stay unchanged. InsertAfter and InsertBefore keep all of them consistent.
int32_t CTF_ExportDataXMLTemplate::SetNext(ITF_ExportDataXMLTemplate* next) {
    next_ = asTemplate(next);
    return 0;
}

int32_t CTF_ExportDataXMLTemplate::SetPrevious(ITF_ExportDataXMLTemplate* previous) {
    previous_ = asTemplate(previous);
    return 0;
}

// `item` is not checked and must be below TF_XMLT_ITEM_COUNT, that is 0 to 7. The field takes its
// own reference to the text, and null clears it.
int32_t CTF_ExportDataXMLTemplate::setField(TFXMLTemplateItem item, ZVXmlString* text) {
    tfSetHostString(&texts_[item], text);
    return 0;
}

// The XHTML template.

CTF_ExportDataXHTMLTemplate::~CTF_ExportDataXHTMLTemplate() {
    tfSetHostString(&name_, nullptr);
    tfSetHostString(&comment_, nullptr);
    tfSetHostString(&xhtml_, nullptr);
}

// *out is cleared before the search, so it is null when nothing matches; the return value is 0
// either way.
int32_t CTF_ExportDataXHTMLTemplate::FindTemplate(const ZVXmlString* name, ITF_ExportDataXHTMLTemplate** out) {
    *out = nullptr;
    for (CTF_ExportDataXHTMLTemplate* t = this; t; t = t->next_)
        if (hasName(t->name_, name)) {
            *out = t;
            break;
        }
    return 0;
}

int32_t CTF_ExportDataXHTMLTemplate::GetNext(ITF_ExportDataXHTMLTemplate** out) {
    *out = next_;
    return 0;
}

int32_t CTF_ExportDataXHTMLTemplate::GetPrevious(ITF_ExportDataXHTMLTemplate** out) {
    *out = previous_;
    return 0;
}

int32_t CTF_ExportDataXHTMLTemplate::InsertAfter(ITF_ExportDataXHTMLTemplate* added) {
    TFTemplateChain::insertAfter(this, asTemplate(added));
    return 0;
}

int32_t CTF_ExportDataXHTMLTemplate::InsertBefore(ITF_ExportDataXHTMLTemplate* added) {
    TFTemplateChain::insertBefore<ITF_ExportDataXHTMLTemplate>(this, asTemplate(added));
    return 0;
}

// Deletes the template after taking it out of its chain, so its pointer is invalid once this
// returns.
int32_t CTF_ExportDataXHTMLTemplate::Remove() {
    TFTemplateChain::unlink<ITF_ExportDataXHTMLTemplate>(this);
    delete this;
    return 0;
}

int32_t CTF_ExportDataXHTMLTemplate::SetName(ZVXmlString* text) {
    tfSetHostString(&name_, text);
    return 0;
}

int32_t CTF_ExportDataXHTMLTemplate::SetComment(ZVXmlString* text) {
    tfSetHostString(&comment_, text);
    return 0;
}

int32_t CTF_ExportDataXHTMLTemplate::SetXHTML(ZVXmlString* text) {
    tfSetHostString(&xhtml_, text);
    return 0;
}

// One-sided, like SetNext of the XML template: the caller has to set the other template's previous
// link itself.
int32_t CTF_ExportDataXHTMLTemplate::SetNext(ITF_ExportDataXHTMLTemplate* next) {
    next_ = asTemplate(next);
    return 0;
}

int32_t CTF_ExportDataXHTMLTemplate::SetPrevious(ITF_ExportDataXHTMLTemplate* previous) {
    previous_ = asTemplate(previous);
    return 0;
}

// The record's objects.

CTF_ExportDataXMLTemplateList* tfNewExportChain() {
    auto* xml = new (std::nothrow) CTF_ExportDataXMLTemplateList();
    auto* pdf = new (std::nothrow) CTF_ExportDataPDF();
    auto* xhtml = new (std::nothrow) CTF_ExportDataXHTMLTemplateList();
    // All three are tried before the check. Nothing is linked yet, so each Release deletes just
    // its own object and a failure leaves no partial chain.
    if (!xml || !pdf || !xhtml) {
        if (xml) xml->Release();
        if (pdf) pdf->Release();
        if (xhtml) xhtml->Release();
        return nullptr;
    }
    // The XML list must be the head, because tfFindXMLExportList casts the head without looking at
    // its kind. The other two are found by kind, so their order matters less.
    xml->Append(pdf);
    xml->Append(xhtml);
    return xml;
}

// The new list has no lender yet and so shows no templates until BorrowFrom is called, as
// tfEnsureXMLImportList does.
CTF_ImportDataXMLTemplateList* tfNewImportList() { return new (std::nothrow) CTF_ImportDataXMLTemplateList(); }

// Relies on the chain starting with the XML list, as tfNewExportChain builds it. Only reads the
// record and makes nothing.
CTF_ExportDataXMLTemplateList* tfFindXMLExportList(const TFReportRecord* record) {
    return static_cast<CTF_ExportDataXMLTemplateList*>(static_cast<ITF_DataTemplateList*>(record->exportTemplates));
}

// Null when the record has no chain, or when the chain holds no object of that kind.
CTF_ExportDataPDF* tfFindPDFExport(const TFReportRecord* record) {
    CTF_ExportDataXMLTemplateList* chain = tfFindXMLExportList(record);
    return chain ? static_cast<CTF_ExportDataPDF*>(chain->FindList(TF_TEMPLATE_LIST_PDF)) : nullptr;
}

CTF_ExportDataXHTMLTemplateList* tfFindXHTMLExportList(const TFReportRecord* record) {
    CTF_ExportDataXMLTemplateList* chain = tfFindXMLExportList(record);
    return chain ? static_cast<CTF_ExportDataXHTMLTemplateList*>(chain->FindList(TF_TEMPLATE_LIST_XHTML)) : nullptr;
}

CTF_ImportDataXMLTemplateList* tfFindXMLImportList(const TFReportRecord* record) {
    return static_cast<CTF_ImportDataXMLTemplateList*>(static_cast<ITF_DataTemplateList*>(record->importTemplates));
}

CTF_ExportDataXMLTemplateList* tfEnsureXMLExportList(TFReportRecord* record) {
    if (!record->exportTemplates) {
        // Kept as the base interface, which is the type tfFindXMLExportList casts the stored
        // pointer from.
        ITF_DataTemplateList* chain = tfNewExportChain();
        if (!chain) throw std::bad_alloc();
        record->exportTemplates = chain;
        // An import list that was there before the chain gets its lender now, so it shows the
        // export templates from here on.
        if (CTF_ImportDataXMLTemplateList* import = tfFindXMLImportList(record))
            import->BorrowFrom(tfFindXMLExportList(record));
    }
    return tfFindXMLExportList(record);
}

// Makes the whole chain if it is missing, not just the PDF object. Whether a definition has the
// block is told by defined(), not by the object being there.
CTF_ExportDataPDF* tfEnsurePDFExport(TFReportRecord* record) {
    tfEnsureXMLExportList(record);
    return tfFindPDFExport(record);
}

CTF_ExportDataXHTMLTemplateList* tfEnsureXHTMLExportList(TFReportRecord* record) {
    tfEnsureXMLExportList(record);
    return tfFindXHTMLExportList(record);
}

CTF_ImportDataXMLTemplateList* tfEnsureXMLImportList(TFReportRecord* record) {
    if (!record->importTemplates) {
        CTF_ImportDataXMLTemplateList* list = tfNewImportList();
        if (!list) throw std::bad_alloc();
        // Making the export list here cannot connect the two, since the import list is not yet in
        // the record; hence the direct BorrowFrom.
        list->BorrowFrom(tfEnsureXMLExportList(record));
        record->importTemplates = static_cast<ITF_DataTemplateList*>(list);
    }
    return tfFindXMLImportList(record);
}

void tfReleaseTemplateChains(TFReportRecord* record) {
    // The import list goes first, while the export list whose templates it reads is still there.
    if (CTF_ImportDataXMLTemplateList* import = tfFindXMLImportList(record)) import->Release();
    if (CTF_ExportDataXMLTemplateList* chain = tfFindXMLExportList(record)) chain->Release();
    // Cleared so that the find functions return null and the ensure functions make new objects
    // instead of using released ones.
    record->importTemplates = nullptr;
    record->exportTemplates = nullptr;
}
