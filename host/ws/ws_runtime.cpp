/*
 * The web-service runtime engine (GetWSEngine of the runtime module): a proxy file
 * read, a class and a method picked, arguments set by position, the request envelope
 * built as a document of the XML service (every value a text node, escaped by the
 * writer), sent over HTTP, and the answer parsed into results handed out as
 * variants. A SOAP fault, an HTTP status or a transport error is a negative answer
 * whose exception text says which. An invocation consumes its arguments.
 */
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "host/shr/wstr.h"
#include "host/shr/xml_dom.h"
#include "host/ws/ws_engine.h"
#include "host/ws/ws_http.h"
#include "host/ws/ws_proxy.h"
#include "host/ws/ws_runtime.h"

namespace {

// Takes one service call from set-up to results inside an engine object. The order is fixed:
// loadProxy, createObject, selectMethod, the setters, invoke, then the getters; setting or
// invoking without a selected method fails. Arguments are kept as texts by position, and the
// results as pointers into the parsed answer, which the engine therefore keeps until the next
// invocation. Conversion to variants waits until a getter asks. Outside callers reach all this
// through a table of function pointers built once and shared by the engines.
constexpr char16_t kEnvelopeNs[] = u"http://schemas.xmlsoap.org/soap/envelope/";
constexpr char16_t kInstanceNs[] = u"http://www.w3.org/2001/XMLSchema-instance";
constexpr int32_t kFailed = -1;
constexpr int32_t kDefaultTimeoutMs = 30000;

// An argument: its texts (one for a single value), or none set.
struct Argument {
    // Empty but present differs from absent: an empty array still sends its wrapper element, if it
    // has one, while a missing argument is sent as nil or left out.
    std::vector<std::u16string> texts;
    bool isArray = false;
};

// Names in an answer are compared without their prefix, which each service chooses for itself:
// "soap:Body" and "s:Body" both give "Body".
std::u16string localName(const std::u16string& name) {
    const size_t colon = name.find(u':');
    return colon == std::u16string::npos ? name : name.substr(colon + 1);
}

// Joins the direct text and CDATA pieces, so 12 followed by a CDATA section 3 reads as 123; text
// inside child elements is not taken.
std::u16string textOf(const ZVXmlNode* e) {
    std::u16string text;
    for (const ZVXmlNode* c = e->firstChild; c; c = c->next)
        if (c->type == ZV_XML_NODE_TEXT || c->type == ZV_XML_NODE_CDATA) text += c->value;
    return text;
}

bool isNil(const ZVXmlNode* e) {
    for (const ZVXmlNode* a : e->attributes)
        if (localName(a->name) == u"nil") {
            const std::u16string v = ZVXmlDom::AttributeValue(a);
            return v == u"true" || v == u"1";
        }
    return false;
}

// A null element yields nothing and an empty name matches each child element; only direct children
// are looked at.
std::vector<const ZVXmlNode*> childElements(const ZVXmlNode* e, const std::u16string& local) {
    std::vector<const ZVXmlNode*> found;
    for (const ZVXmlNode* c = e ? e->firstChild : nullptr; c; c = c->next)
        if (c->type == ZV_XML_NODE_ELEMENT && (local.empty() || localName(c->name) == local)) found.push_back(c);
    return found;
}

// Gives locale-free text: integers as digits, a byte 65 as "65" and not as a letter, and floating
// values in the shortest form that reads back to the same value. NaN and the infinities get the
// spellings XML Schema uses.
template <class T>
std::u16string number(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) return u"NaN";
        if (std::isinf(value)) return value > 0 ? u"INF" : u"-INF";
    }
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return zvshrUtf8ToUtf16(std::string_view(buffer, size_t(end - buffer)));
}

BSTR bstr(const std::u16string& text) { return SysAllocStringLen(text.data(), uint32_t(text.size())); }

// Fails unless the whole trimmed text is used up and the value fits T: "12x", an empty text and
// 300 for an int8_t all fail. Use *out only after true.
template <class T>
bool parse(const std::u16string& text, T* out) {
    const std::string s = zvshrUtf16ToUtf8(text);
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r')) --end;
    if (begin < end && *begin == '+') ++begin;
    if constexpr (std::is_floating_point_v<T>) {
        const std::string_view v(begin, size_t(end - begin));
        if (v == "INF") return *out = INFINITY, true;
        if (v == "-INF") return *out = -INFINITY, true;
        if (v == "NaN") return *out = NAN, true;
    }
    auto [ptr, ec] = std::from_chars(begin, end, *out);
    return ec == std::errc() && ptr == end && begin != end;
}

// An xs:duration in seconds, the number a TimeSpan result fills its column with.
// Years and months have no fixed length in seconds, so a duration holding them reads
// as no value, as does any text outside the form -PnDTnHnMn.nS.
std::optional<double> durationSeconds(const std::u16string& text) {
    const std::string s = zvshrUtf16ToUtf8(text);
    size_t at = 0;
    const bool negative = at < s.size() && s[at] == '-';
    if (negative) ++at;
    if (at >= s.size() || s[at] != 'P') return std::nullopt;
    ++at;
    double seconds = 0;
    bool inTime = false, any = false;
    // The designators in the order they may come, with their lengths in seconds.
    const char* const order = "DHMS";
    const double lengths[] = {86400, 3600, 60, 1};
    // The first designator still allowed. "PT1H30M" adds 3600 and then 30 * 60, giving 5400; in
    // "PT5M1H" the M moves this to 3, the H is no longer found and the text is refused.
    size_t next = 0;
    while (at < s.size()) {
        if (s[at] == 'T' && !inTime) {
            inTime = true;
            // Rules out D from here on; a T with nothing after it is refused next.
            next = 1;
            if (++at == s.size()) return std::nullopt;
            continue;
        }
        const size_t start = at;
        while (at < s.size() && ((s[at] >= '0' && s[at] <= '9') || s[at] == '.')) ++at;
        if (at == start || at == s.size()) return std::nullopt;
        double value = 0;
        auto [end, ec] = std::from_chars(s.data() + start, s.data() + at, value);
        // The number must use up all its characters, so "1.2.3" is refused.
        if (ec != std::errc() || end != s.data() + at) return std::nullopt;
        size_t slot = next;
        while (slot < 4 && order[slot] != s[at]) ++slot;
        // D before T, H M S after it, each once and in order; a fraction only on seconds.
        if (slot == 4 || (slot == 0) == inTime || (slot != 3 && s.find('.', start) < at)) return std::nullopt;
        seconds += value * lengths[slot];
        next = slot + 1;
        any = true;
        ++at;
    }
    if (!any) return std::nullopt;
    return negative ? -seconds : seconds;
}

// Seconds in the duration form "PTnS" ("-PTnS" before zero), the digits written out
// in full: the form has no exponent. None for NaN and the infinities, which no
// duration holds.
std::optional<std::u16string> durationText(double seconds) {
    if (!std::isfinite(seconds)) return std::nullopt;
    // Room for the fixed form at both ends of the range: the largest double has 309 digits, and
    // 5e-324 takes 326 characters.
    char buffer[400];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(seconds), std::chars_format::fixed).ptr;
    // The sign stands before the P, so the digits come from the absolute value: -90.5 gives
    // "-PT90.5S", and negative zero gives "PT0S".
    return (std::signbit(seconds) && seconds != 0 ? u"-PT" : u"PT") +
           zvshrUtf8ToUtf16(std::string_view(buffer, size_t(end - buffer))) + u"S";
}

// Two members point into others: method_ into proxy_, and results_ into the document answer_ owns.
// Whoever replaces the owner must reset the pointers with it. The members are public, as the
// functions of the operation table work on them directly.
class Engine : public ZVWSEngine {
public:
    Engine();

    int32_t fail(std::u16string text) {
        exception_ = std::move(text);
        return kFailed;
    }
    int32_t loadProxy(const char16_t* file);
    int32_t createObject(const char16_t* qualified);
    int32_t selectMethod(const char16_t* definition);
    int32_t setArgument(int32_t position, std::vector<std::u16string> texts, bool isArray);
    int32_t setArray(int32_t position, const void* elements, int32_t code, int32_t count);
    // A double as the parameter takes it: a number, or for a duration its seconds.
    std::optional<std::u16string> doubleText(int32_t position, double value) const;
    int32_t invoke();
    // Reads the service's answer to the selected method into the results.
    int32_t readAnswer(long status, const std::string& body, const std::u16string& shown);
    const ZVWSValue* describe(int32_t position) const;
    // The result elements of a position: one for a single value, the items of an array.
    std::vector<const ZVXmlNode*> resultItems(int32_t position, bool* found) const;
    // Overwrites *out without clearing it, so it must not hold anything still to be released. The
    // depth counts nested structures from 0.
    void toVariant(const ZVWSValue& value, const ZVXmlNode* element, VARIANT* out, int depth) const;

    std::u16string exception_;
    std::u16string folder_;
    std::optional<ZVWSProxy> proxy_;
    // Cleared by each load, so the class has to be created anew after one.
    bool objectCreated_ = false;
    const ZVWSMethod* method_ = nullptr;
    std::map<int32_t, Argument> arguments_;
    std::unique_ptr<ZVXmlDom> answer_;
    // Key -1 is the return value, the others are parameter positions. A null pointer marks a value
    // the answer left out.
    std::map<int32_t, const ZVXmlNode*> results_;

    // An empty endpoint means the proxy's own. There is one extra header at most; setting another
    // replaces it.
    std::u16string endpoint_, headerName_, headerValue_, user_, password_, caFile_;
    bool preemptive_ = false;
    std::u16string proxyHost_, proxyPort_, proxyUser_, proxyPassword_;
    int32_t timeoutMs_ = 0;
};

Engine* self(ZVWSEngine* e) { return static_cast<Engine*>(e); }
std::u16string given(const char16_t* text) { return text ? text : u""; }

// A relative name is taken under folder_, so the target folder must be set before the load.
int32_t Engine::loadProxy(const char16_t* file) {
    if (file == nullptr || file[0] == 0) return fail(u"No proxy file is named.");
    std::filesystem::path path(zvshrUtf16ToUtf8(file));
    if (path.is_relative() && !folder_.empty()) path = std::filesystem::path(zvshrUtf16ToUtf8(folder_)) / path;
    ZVWSProxy proxy;
    if (std::u16string why = zvwsReadProxy(zvshrUtf8ToUtf16(path.string()), &proxy); !why.empty())
        return fail(why);
    // Replaces the methods that method_ points into, so the selection has to go with them. A
    // failed read returned above and left the earlier proxy and selection usable.
    proxy_ = std::move(proxy);
    objectCreated_ = false;
    method_ = nullptr;
    arguments_.clear();
    return 0;
}

int32_t Engine::createObject(const char16_t* qualified) {
    if (!proxy_) return fail(u"No proxy is loaded.");
    // The whole "namespace.class" must match in exact case; "urn:x.Staff" is class Staff of urn:x.
    if (given(qualified) != proxy_->nameSpace + u"." + proxy_->className)
        return fail(u"The proxy holds no class " + given(qualified) + u".");
    objectCreated_ = true;
    return 0;
}

// Only the method's name is taken from the definition; the parameter descriptions come from the
// proxy.
int32_t Engine::selectMethod(const char16_t* definition) {
    if (!objectCreated_) return fail(u"No service class is created.");
    const std::u16string text = given(definition);
    const size_t at = text.find(u"<method name='");
    // The opening text is 14 characters long, so the name starts right after its quote. A missing
    // opening is carried along as npos, which lets one test below catch that and a missing closing
    // quote.
    const size_t from = at == std::u16string::npos ? at : at + 14;
    const size_t end = at == std::u16string::npos ? at : text.find(u'\'', from);
    if (end == std::u16string::npos) return fail(u"The method definition names no method.");
    const std::u16string name = text.substr(from, end - from);
    const ZVWSMethod* method = proxy_->method(name);
    if (method == nullptr) return fail(u"The service " + proxy_->className + u" has no method " + name + u".");
    method_ = method;
    arguments_.clear();
    return 0;
}

// Setting a position again replaces its value. The return value's -1 is refused like any other
// position outside the parameters.
int32_t Engine::setArgument(int32_t position, std::vector<std::u16string> texts, bool isArray) {
    if (method_ == nullptr) return fail(u"No method is selected.");
    if (position < 0 || size_t(position) >= method_->params.size())
        return fail(u"The method " + method_->name + u" has no parameter at position " + number(position) + u".");
    arguments_[position] = Argument{std::move(texts), isArray};
    return 0;
}

std::optional<std::u16string> Engine::doubleText(int32_t position, double value) const {
    // The guard keeps -1 from describing the return value. An unknown position falls through to a
    // plain number, and setArgument then refuses it.
    const ZVWSValue* param = position >= 0 ? describe(position) : nullptr;
    if (param == nullptr || param->xmlType != u"duration") return number(value);
    return durationText(value);
}

// The code fixes the element type the caller's memory is read as, so both must agree. The texts
// are gathered first and set at the end, so a refused element leaves an earlier argument in place.
int32_t Engine::setArray(int32_t position, const void* elements, int32_t code, int32_t count) {
    if (count < 0 || (count > 0 && elements == nullptr)) return fail(u"The array argument is not valid.");
    std::vector<std::u16string> texts;
    // With a count of 0 the code is not looked at, and an empty array is set.
    for (int32_t i = 0; i < count; ++i) {
        switch (code) {
        case 0: texts.push_back(number(static_cast<const uint8_t*>(elements)[i])); break;
        case 1: texts.push_back(number(static_cast<const int8_t*>(elements)[i])); break;
        case 2: texts.push_back(number(static_cast<const int16_t*>(elements)[i])); break;
        case 3: texts.push_back(number(static_cast<const uint16_t*>(elements)[i])); break;
        case 4: texts.push_back(number(static_cast<const int32_t*>(elements)[i])); break;
        case 5: texts.push_back(number(static_cast<const uint32_t*>(elements)[i])); break;
        case 6: texts.push_back(number(static_cast<const int64_t*>(elements)[i])); break;
        case 7: texts.push_back(number(static_cast<const uint64_t*>(elements)[i])); break;
        case 8: texts.push_back(number(static_cast<const float*>(elements)[i])); break;
        case 9: {
            const std::optional<std::u16string> text = doubleText(position, static_cast<const double*>(elements)[i]);
            if (!text) return fail(u"A duration cannot be NaN or infinite.");
            texts.push_back(*text);
            break;
        }
        case 10: case 11: case 13: case 15: {
            // The elements are pointers to texts; a null one becomes an empty text, which keeps
            // the later items at their places.
            const char16_t* text = static_cast<const char16_t* const*>(elements)[i];
            texts.push_back(given(text));
            break;
        }
        // Each flag takes four bytes, and a value other than 0 is true.
        case 12: texts.push_back(static_cast<const int32_t*>(elements)[i] ? u"true" : u"false"); break;
        default: return fail(u"Arrays of type code " + number(code) + u" cannot be sent.");
        }
    }
    return setArgument(position, std::move(texts), true);
}

const ZVWSValue* Engine::describe(int32_t position) const {
    if (method_ == nullptr) return nullptr;
    if (position == -1) return method_->hasReturn ? &method_->result : nullptr;
    return position >= 0 && size_t(position) < method_->params.size() ? &method_->params[size_t(position)] : nullptr;
}

int32_t Engine::invoke() {
    if (method_ == nullptr) return fail(u"No method is selected.");
    std::map<int32_t, Argument> arguments;
    arguments.swap(arguments_);   // consumed, whatever the outcome
    results_.clear();
    answer_.reset();
    const std::u16string url16 = endpoint_.empty() ? proxy_->endpoint : endpoint_;
    const std::string url = zvshrUtf16ToUtf8(url16);
    const std::u16string shown = zvshrUtf8ToUtf16(zvwsShownUrl(url));
    // Checked on the URL really used, before the envelope is built; without a user name the check
    // is skipped.
    if (!user_.empty() && !zvwsCredentialsAllowed(url))
        return fail(u"Credentials are sent only over https or to this computer; " + shown +
                    u" is neither, so nothing was sent.");

    // The envelope: every value a text node of its element.
    ZVXmlDom dom;
    ZVXmlNode* envelope = nullptr;
    dom.CreateContent(u"soap:Envelope", u"", u"", u"", &envelope);
    // SOAP 1.1 forbids a document type in a message, so one that comes with the new document is
    // taken out.
    for (ZVXmlNode* c = dom.document()->firstChild; c; c = c->next)
        if (c->type == ZV_XML_NODE_DOCTYPE) {
            dom.RemoveChild(dom.document(), c);
            break;
        }
    dom.SetAttribute(envelope, u"xmlns:soap", kEnvelopeNs);
    dom.SetAttribute(envelope, u"xmlns:xsi", kInstanceNs);
    auto element = [&](ZVXmlNode* parent, const std::u16string& name) {
        ZVXmlNode* e = nullptr;
        dom.CreateElement(name, &e);
        dom.AppendChild(parent, e);
        return e;
    };
    auto text = [&](ZVXmlNode* parent, const std::u16string& value) {
        ZVXmlNode* t = nullptr;
        dom.CreateText(value, &t);
        dom.AppendChild(parent, t);
    };
    ZVXmlNode* body = element(envelope, u"soap:Body");
    // The bare style puts parameters straight into the body; the other style puts them into one
    // wrapper element.
    ZVXmlNode* holder = body;
    if (!method_->requestElement.empty()) {
        holder = element(body, method_->requestElement);
        dom.SetAttribute(holder, u"xmlns", proxy_->nameSpace);
    }
    for (size_t p = 0; p < method_->params.size(); ++p) {
        const ZVWSValue& param = method_->params[p];
        if (param.dir == u"out") continue;
        auto it = arguments.find(int32_t(p));
        ZVXmlNode* e = nullptr;
        if (it == arguments.end()) {
            // Unset: nil when the parameter may be, else left out.
            if (!param.nillable) continue;
            e = element(holder, param.name);
            dom.SetAttribute(e, u"xsi:nil", u"true");
        } else if (param.isArray && param.item.empty()) {
            // Items 1 and 2 of a parameter Id become two Id elements side by side.
            for (const std::u16string& item : it->second.texts) text(element(holder, param.name), item);
        } else if (param.isArray) {
            e = element(holder, param.name);
            // Here the items are wrapped: one element for the parameter, holding one child named
            // param.item per text.
            for (const std::u16string& item : it->second.texts) text(element(e, param.item), item);
        } else {
            e = element(holder, param.name);
            if (!it->second.texts.empty()) text(e, it->second.texts.front());
        }
        // With no wrapper to carry the default namespace, the parameter's element declares it
        // itself.
        if (e && holder == body) dom.SetAttribute(e, u"xmlns", proxy_->nameSpace);
    }
    std::u16string request;
    dom.SaveToText(false, u"UTF-8", &request);

    ZVWSHttpRequest http;
    http.url = url;
    http.body = zvshrUtf16ToUtf8(request);
    http.soapAction = zvshrUtf16ToUtf8(method_->action);
    if (!headerName_.empty()) http.headers.push_back(zvshrUtf16ToUtf8(headerName_ + u": " + headerValue_));
    http.user = zvshrUtf16ToUtf8(user_);
    http.password = zvshrUtf16ToUtf8(password_);
    http.preemptive = preemptive_;
    http.caFile = zvshrUtf16ToUtf8(caFile_);
    if (!proxyHost_.empty()) http.proxy = zvshrUtf16ToUtf8(proxyHost_ + u":" + proxyPort_);
    http.proxyUser = zvshrUtf16ToUtf8(proxyUser_);
    http.proxyPassword = zvshrUtf16ToUtf8(proxyPassword_);
    http.timeoutMs = timeoutMs_ > 0 ? timeoutMs_ : kDefaultTimeoutMs;
    ZVWSHttpResponse response;
    // False means no answer at all; an HTTP error status is an answer and goes on to readAnswer.
    if (!zvwsHttpExchange(http, &response))
        return fail(u"The service at " + shown + u" cannot be reached: " + zvshrUtf8ToUtf16(response.error));
    return readAnswer(response.status, response.body, shown);
}

// Looks for a fault before the status, because SOAP 1.1 sends faults with status 500 and the
// fault's text tells more than the number. Nothing is kept until the answer has passed the checks,
// so a failure leaves no results.
int32_t Engine::readAnswer(long status, const std::string& body, const std::u16string& shown) {
    results_.clear();
    answer_.reset();
    auto parsed = std::make_unique<ZVXmlDom>();
    // A body that does not parse is no failure yet: an HTML page sent with status 503 is reported
    // by its status.
    const bool parses = parsed->LoadText(zvshrUtf8ToUtf16(body)) == ZV_XML_OK && parsed->root();
    const ZVXmlNode* answerBody = nullptr;
    if (parses && localName(parsed->root()->name) == u"Envelope") {
        auto bodies = childElements(parsed->root(), u"Body");
        if (!bodies.empty()) answerBody = bodies.front();
    }
    if (answerBody) {
        auto faults = childElements(answerBody, u"Fault");
        if (!faults.empty()) {
            auto code = childElements(faults.front(), u"faultcode");
            auto string = childElements(faults.front(), u"faultstring");
            // "soap:Server" with the text "No such staff" reads "Server: No such staff".
            return fail(localName(code.empty() ? std::u16string() : textOf(code.front())) + u": " +
                        (string.empty() ? std::u16string() : textOf(string.front())));
        }
    }
    if (status != 200)
        return fail(u"The service at " + shown + u" answered HTTP status " + number(status) + u".");
    if (answerBody == nullptr) return fail(u"The answer of " + shown + u" is no SOAP envelope.");

    // The results: the wrapper's children by name, or the body's children in order.
    std::vector<const ZVXmlNode*> values;
    if (!method_->responseElement.empty()) {
        auto wrappers = childElements(answerBody, method_->responseElement);
        if (wrappers.empty()) return fail(u"The answer holds no " + method_->responseElement + u".");
        values = childElements(wrappers.front(), u"");
    } else {
        values = childElements(answerBody, u"");
    }
    // Finds the first element of that name; a null is stored as it is and later reads as a missing
    // value.
    auto findValue = [&](const ZVWSValue& v) -> const ZVXmlNode* {
        for (const ZVXmlNode* e : values)
            if (localName(e->name) == v.name) return e;
        return nullptr;
    };
    if (method_->hasReturn) {
        // In the bare style the return value is the body's first element, whatever its name.
        const ZVXmlNode* r = method_->responseElement.empty() && !values.empty() ? values.front()
                                                                                 : findValue(method_->result);
        results_[-1] = r;
    }
    for (size_t p = 0; p < method_->params.size(); ++p)
        if (method_->params[p].dir != u"in") results_[int32_t(p)] = findValue(method_->params[p]);
    // Moving the owner leaves the document where it is, so the pointers just stored stay valid.
    answer_ = std::move(parsed);
    return 0;
}

// An empty list has two meanings, told apart by *found: true for an array that came without items,
// false for a value that is unknown or did not come.
std::vector<const ZVXmlNode*> Engine::resultItems(int32_t position, bool* found) const {
    *found = false;
    const ZVWSValue* value = describe(position);
    auto it = results_.find(position);
    if (value == nullptr || it == results_.end() || it->second == nullptr) return {};
    *found = true;
    const ZVXmlNode* e = it->second;
    if (!value->isArray) return {e};
    if (!value->item.empty()) return childElements(e, value->item);
    // The element itself repeats: every sibling of its name.
    std::vector<const ZVXmlNode*> items;
    // The stored element is the first of the run, so the search goes back to the parent and walks
    // its children; other elements in between are skipped.
    for (const ZVXmlNode* c = e->parent ? e->parent->firstChild : e; c; c = c->next)
        if (c->type == ZV_XML_NODE_ELEMENT && localName(c->name) == value->name) items.push_back(c);
    return items;
}

// Depths 0 to 32 are converted and anything deeper reads as VT_NULL, which bounds the recursion
// when a structure names itself.
constexpr int kMaxDepth = 32;

void Engine::toVariant(const ZVWSValue& value, const ZVXmlNode* element, VARIANT* out, int depth) const {
    VariantInit(out);
    if (element == nullptr || isNil(element) || depth > kMaxDepth) {
        out->vt = VT_NULL;
        return;
    }
    if (!value.structure.empty()) {
        const ZVWSStructure* s = proxy_->structure(value.structure);
        const uint32_t count = s ? uint32_t(s->fields.size()) : 0;
        SAFEARRAYBOUND bound{count, 0};
        SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 1, &bound);
        for (uint32_t f = 0; f < count && array; ++f) {
            // A field the answer lacks still gets its slot, as VT_NULL, so columns stay aligned:
            // Id 7 without a Name gives 7 and null.
            auto found = childElements(element, s->fields[f].name);
            VARIANT field;
            ZVWSValue single = s->fields[f];
            single.isArray = false;   // an array field is left out of a row: its first item stands
            toVariant(single, found.empty() ? nullptr : found.front(), &field, depth + 1);
            const int32_t index = int32_t(f);
            SafeArrayPutElement(array, &index, &field);
            // SafeArrayPutElement stores a copy, so the local one must be released.
            VariantClear(&field);
        }
        out->vt = VT_ARRAY | VT_VARIANT;
        out->parray = array;
        return;
    }
    const std::u16string text = textOf(element);
    const std::u16string& t = value.xmlType;
    // The sample just carries the type, float and double included. Members of the variant's union
    // share one address, so copying sizeof v bytes to llVal fills the right one; a text that does
    // not parse leaves the variant as it was.
    auto integer = [&](auto sample, VARTYPE vt) {
        decltype(sample) v;
        if (!parse(text, &v)) return;
        out->vt = vt;
        std::memcpy(&out->llVal, &v, sizeof v);
    };
    // Stands for a text that turns out not to fit its type: "abc" for an int reads as null, not as
    // an error.
    out->vt = VT_NULL;
    if (t == u"int") integer(int32_t(), VT_I4);
    else if (t == u"short") integer(int16_t(), VT_I2);
    else if (t == u"byte") integer(int8_t(), VT_I1);
    else if (t == u"unsignedByte") integer(uint8_t(), VT_UI1);
    else if (t == u"unsignedShort") integer(uint16_t(), VT_UI2);
    else if (t == u"unsignedInt") integer(uint32_t(), VT_UI4);
    else if (t == u"float") integer(float(), VT_R4);
    else if (t == u"double") integer(double(), VT_R8);
    else if (t == u"long" || t == u"unsignedLong") {
        // 64-bit integers travel as their digits.
        int64_t s = 0;
        uint64_t u = 0;
        if (t == u"long" ? parse(text, &s) : parse(text, &u)) {
            out->vt = t == u"long" ? VT_I8 : VT_UI8;
            // The tag names a 64-bit integer but the value is a BSTR, so a reader must take
            // bstrVal and not llVal. Going through the number normalises the text: "+07" becomes
            // "7".
            out->bstrVal = bstr(t == u"long" ? number(s) : number(u));
        }
    } else if (t == u"duration") {
        if (const std::optional<double> seconds = durationSeconds(text)) {
            out->vt = VT_R8;
            out->dblVal = *seconds;
        }
    } else if (t == u"boolean") {
        if (text == u"true" || text == u"1" || text == u"false" || text == u"0") {
            out->vt = VT_BOOL;
            out->boolVal = text == u"true" || text == u"1" ? VARIANT_TRUE : VARIANT_FALSE;
        }
    } else {
        // Strings, decimals, dates and types not named above keep the service's own text, so no
        // digits are lost.
        out->vt = VT_BSTR;
        out->bstrVal = bstr(text);
    }
}

int32_t writeText(const std::u16string& text, char16_t* buffer) {
    if (buffer) std::copy(text.c_str(), text.c_str() + text.size() + 1, buffer);
    return int32_t(text.size());
}

ZVWSEngineOps makeOps() {
    ZVWSEngineOps ops{};
    ops.Initialize = [](ZVWSEngine*) { return 0; };
    ops.Release = [](ZVWSEngine* e) {
        // Ends the engine together with its proxy, arguments and answer; the handle must not be
        // used afterwards.
        delete self(e);
        return 0;
    };
    ops.LoadAssembly = [](ZVWSEngine* e, const char16_t* t) { return self(e)->loadProxy(t); };
    ops.CreateObject = [](ZVWSEngine* e, const char16_t* t) { return self(e)->createObject(t); };
    ops.SelectMethod = [](ZVWSEngine* e, const char16_t* t) { return self(e)->selectMethod(t); };
    ops.LastException = [](ZVWSEngine* e, char16_t* b) { return writeText(self(e)->exception_, b); };
    // The integer setters differ in type alone: each makes one text and leaves the checks to
    // setArgument.
    ops.SetByte = [](ZVWSEngine* e, int32_t p, uint8_t v) { return self(e)->setArgument(p, {number(v)}, false); };
    ops.SetSByte = [](ZVWSEngine* e, int32_t p, int8_t v) { return self(e)->setArgument(p, {number(v)}, false); };
    ops.SetInt16 = [](ZVWSEngine* e, int32_t p, int16_t v) { return self(e)->setArgument(p, {number(v)}, false); };
    ops.SetUInt16 = [](ZVWSEngine* e, int32_t p, uint16_t v) { return self(e)->setArgument(p, {number(v)}, false); };
    ops.SetInt32 = [](ZVWSEngine* e, int32_t p, int32_t v) { return self(e)->setArgument(p, {number(v)}, false); };
    ops.SetUInt32 = [](ZVWSEngine* e, int32_t p, uint32_t v) { return self(e)->setArgument(p, {number(v)}, false); };
    ops.SetInt64 = [](ZVWSEngine* e, int32_t p, int64_t v) { return self(e)->setArgument(p, {number(v)}, false); };
    ops.SetUInt64 = [](ZVWSEngine* e, int32_t p, uint64_t v) { return self(e)->setArgument(p, {number(v)}, false); };
    ops.SetSingle = [](ZVWSEngine* e, int32_t p, float v) { return self(e)->setArgument(p, {number(v)}, false); };
    ops.SetDouble = [](ZVWSEngine* e, int32_t p, double v) {
        const std::optional<std::u16string> text = self(e)->doubleText(p, v);
        if (!text) return self(e)->fail(u"A duration cannot be NaN or infinite.");
        return self(e)->setArgument(p, {*text}, false);
    };
    ops.SetString = [](ZVWSEngine* e, int32_t p, const char16_t* v) {
        // Null unsets the argument, while an empty text is sent as an empty element. A position
        // outside the parameters is passed over and still answers 0.
        if (v == nullptr) {
            Engine* engine = self(e);
            if (engine->method_ && p >= 0 && size_t(p) < engine->method_->params.size()) engine->arguments_.erase(p);
            return engine->method_ ? 0 : engine->fail(u"No method is selected.");
        }
        return self(e)->setArgument(p, {v}, false);
    };
    ops.SetBoolean = [](ZVWSEngine* e, int32_t p, int32_t v) {
        return self(e)->setArgument(p, {v ? u"true" : u"false"}, false);
    };
    ops.SetDecimal = [](ZVWSEngine* e, int32_t p, const char16_t* v) {
        return self(e)->setArgument(p, {given(v)}, false);
    };
    ops.SetDateTime = [](ZVWSEngine* e, int32_t p, const char16_t* v) {
        return self(e)->setArgument(p, {given(v)}, false);
    };
    ops.SetArray = [](ZVWSEngine* e, int32_t p, const void* a, int32_t code, int32_t n) {
        return self(e)->setArray(p, a, code, n);
    };
    // With a null table it just counts; the table then needs that many rows.
    ops.GetStructArray = [](ZVWSEngine* e, int32_t p, int32_t, ZVWSStructElement* table) {
        Engine* engine = self(e);
        bool found = false;
        const auto items = engine->resultItems(p, &found);
        const ZVWSValue* value = engine->describe(p);
        if (table && value) {
            ZVWSValue single = *value;
            single.isArray = false;
            for (size_t i = 0; i < items.size(); ++i) {
                VARIANT v;
                engine->toVariant(single, items[i], &v, 0);
                // Frees what the row held, so its pointer must be null or a live array on entry.
                SafeArrayDestroy(table[i].fields);
                table[i].first = 0;
                // The array now belongs to the row, which is why v is cleared only when it held
                // none.
                table[i].fields = v.vt == (VT_ARRAY | VT_VARIANT) ? v.parray : nullptr;
                if (table[i].fields == nullptr) VariantClear(&v);
            }
        }
        return int32_t(items.size());
    };
    ops.Invoke = [](ZVWSEngine* e) { return self(e)->invoke(); };
    ops.SetHeader = [](ZVWSEngine* e, const char16_t* n, const char16_t* v) {
        Engine* engine = self(e);
        if (n == nullptr && v == nullptr) return 0;
        if (!zvwsHeaderAllowed(given(n), given(v)))
            return engine->fail(u"The header " + given(n) + u" is refused: its name must be a token and neither "
                                                           u"name nor value may hold a line break.");
        engine->headerName_ = given(n);
        engine->headerValue_ = given(v);
        return 0;
    };
    ops.SetProxy = [](ZVWSEngine* e, int32_t*, const char16_t* host, const char16_t* port, int32_t*,
                      const char16_t* user, const char16_t* password) {
        Engine* engine = self(e);
        engine->proxyHost_ = given(host);
        engine->proxyPort_ = given(port);
        engine->proxyUser_ = given(user);
        engine->proxyPassword_ = given(password);
        return 0;
    };
    ops.SetTimeout = [](ZVWSEngine* e, int32_t ms) {
        if (ms < 0) return self(e)->fail(u"The time limit cannot be negative.");
        self(e)->timeoutMs_ = ms;
        return 0;
    };
    ops.SetEndpoint = [](ZVWSEngine* e, const char16_t* url) {
        self(e)->endpoint_ = given(url);
        return 0;
    };
    ops.SetTargetFolder = [](ZVWSEngine* e, const char16_t* folder) {
        self(e)->folder_ = given(folder);
        return 0;
    };
    ops.SetCredentials = [](ZVWSEngine* e, const char16_t* user, const char16_t* password, uint8_t preemptive) {
        Engine* engine = self(e);
        engine->user_ = given(user);
        engine->password_ = given(password);
        engine->preemptive_ = preemptive != 0;
        return 0;
    };
    ops.SetCertificates = [](ZVWSEngine* e, const char16_t* file) {
        self(e)->caFile_ = given(file);
        return 0;
    };
    ops.GetParamTypeName = [](ZVWSEngine* e, int32_t p, char16_t* buffer) {
        const ZVWSValue* value = self(e)->describe(p);
        return value ? writeText(value->type, buffer) : 0;
    };
    ops.GetResult = [](ZVWSEngine* e, VARIANT* out, int32_t p) {
        Engine* engine = self(e);
        bool found = false;
        const auto items = engine->resultItems(p, &found);
        const ZVWSValue* value = engine->describe(p);
        // A missing value and an empty array both give VT_NULL with answer 0, not a failure.
        if (value == nullptr || items.empty()) {
            VariantInit(out);
            out->vt = VT_NULL;
            return 0;
        }
        ZVWSValue single = *value;
        single.isArray = false;
        // Of an array just the first item is given; GetResultArray gives them all.
        engine->toVariant(single, items.front(), out, 0);
        return 0;
    };
    ops.GetResultArray = [](ZVWSEngine* e, int32_t p, VARIANT* elements) {
        Engine* engine = self(e);
        bool found = false;
        const auto items = engine->resultItems(p, &found);
        const ZVWSValue* value = engine->describe(p);
        // A single structure is spread out: the count is that of its fields, not 1. A nil or
        // absent one gives 0.
        if (value && !value->isArray && !value->structure.empty()) {
            // A single structure: its fields.
            VARIANT whole;
            engine->toVariant(*value, items.empty() ? nullptr : items.front(), &whole, 0);
            if (whole.vt != (VT_ARRAY | VT_VARIANT)) return 0;
            const int32_t count = int32_t(whole.parray->rgsabound[0].cElements);
            for (int32_t i = 0; elements && i < count; ++i) SafeArrayGetElement(whole.parray, &i, &elements[i]);
            VariantClear(&whole);
            return count;
        }
        if (elements && value) {
            ZVWSValue single = *value;
            single.isArray = false;
            for (size_t i = 0; i < items.size(); ++i) engine->toVariant(single, items[i], &elements[i], 0);
        }
        return int32_t(items.size());
    };
    return ops;
}

// Filled during static initialisation; the constructor takes its address, so its definition stands
// below.
const ZVWSEngineOps kOps = makeOps();

Engine::Engine() { ops = &kOps; }

}  // namespace

// The caller owns the engine and ends it through the Release operation.
extern "C" ZVWSEngine* GetWSEngine() { return new Engine(); }

// Reads an answer as if it had come with status 200, with nothing sent; the arguments stay set,
// unlike after an invocation.
int32_t zvwsReadAnswer(ZVWSEngine* engine, const std::string& body) {
    Engine* e = self(engine);
    if (e->method_ == nullptr) return e->fail(u"No method is selected.");
    return e->readAnswer(200, body, u"the captured answer");
}
