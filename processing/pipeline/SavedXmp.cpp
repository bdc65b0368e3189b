// SavedXmp.cpp - the XMP rewrite: a small XML scanner follows the elements and their namespace bindings, finds
// the photograph's own descriptions (rdf:Description right under rdf:RDF) and lists the edits of their size and
// orientation properties, which are then made in one pass that builds the new text; everything else keeps its
// bytes. No step looks back over the open elements: the bindings in scope are kept by prefix, so a packet nested
// however deep is read in time that grows with its length.
#include "SavedXmp.h"
#include "TbImage.h"
#include "TbImageMetadata.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <vector>

namespace {

const char kRdfNamespace[] = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
const char kTiffNamespace[] = "http://ns.adobe.com/tiff/1.0/";
const char kExifNamespace[] = "http://ns.adobe.com/exif/1.0/";
const char kXmlNamespace[] = "http://www.w3.org/XML/1998/namespace";
const char kXmpNoteNamespace[] = "http://ns.adobe.com/xmp/note/";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameChar(char c)
{
    return std::isalnum((unsigned char)c) || c == '_' || c == '-' || c == '.' || c == ':' || (unsigned char)c >= 0x80;
}

// A property of the photograph that the rewrite sets, or takes out.
struct stuXmpProperty
{
    const char* uri;
    const char* name;
    std::string value;  // empty: the property stays as it is
    bool remove = false;
};

// [begin, end) of the text becomes the replacement.
struct stuXmpEdit
{
    size_t begin, end;
    std::string replacement;
};

// An element open at the scanner's place.
struct stuOpenElement
{
    size_t nameBegin = 0, nameLength = 0;   // its name as written: its end tag must say the same
    size_t outerBindings = 0;               // the bindings in scope before its own
    bool rdfRoot = false;                   // rdf:RDF
    bool photo = false;                     // a description right under rdf:RDF: the photograph's own
    const stuXmpProperty* value = nullptr;  // a property of the photograph to set or take out
    size_t tagBegin = 0, contentBegin = 0;
    bool hasElements = false;
};

class CXmpScanner
{
public:
    CXmpScanner(const std::string& text, const std::vector<stuXmpProperty>& properties)
        : m_text(text), m_properties(properties)
    {
    }
    // Reads the text to its end and lists the edits; false when it does not read as XML.
    bool Scan();
    std::vector<stuXmpEdit>& Edits() { return m_edits; }

private:
    bool _StartTag(size_t lt, size_t& p);
    bool _EndTag(size_t lt, size_t& p);
    size_t _SkipSpace(size_t p) const
    {
        while (p < m_text.size() && IsSpace(m_text[p])) p++;
        return p;
    }
    size_t _NameEnd(size_t p) const
    {
        while (p < m_text.size() && IsNameChar(m_text[p])) p++;
        return p;
    }
    // A binding of an element comes into scope; those of an element that ends go out of it again (down to the
    // count in scope before it).
    void _Bind(const std::string& prefix, const std::string& uri);
    void _Unbind(size_t outerBindings);
    // The namespace the prefix stands for here; empty when it is unbound.
    const std::string& _Namespace(const std::string& prefix) const;
    // The property to set or take out that the name names (prefix:local; an attribute without a prefix is in no
    // namespace), or null when it names none.
    const stuXmpProperty* _Property(const std::string& name, bool attribute) const;

    const std::string& m_text;
    const std::vector<stuXmpProperty>& m_properties;
    std::vector<stuOpenElement> m_open;
    std::map<std::string, std::vector<std::string>> m_scope;  // each prefix's namespaces, the innermost last
    std::vector<const std::string*> m_bound;  // the prefixes in m_scope in the order their bindings came in
    bool m_rdfRootOpen = false;
    const std::string m_unbound, m_xmlNamespace = kXmlNamespace;
    std::vector<stuXmpEdit> m_edits;
};

bool CXmpScanner::Scan()
{
    const std::string& t = m_text;
    size_t p = 0;
    for (size_t lt = t.find('<'); lt != std::string::npos; lt = t.find('<', p)) {
        // Comments, character data, processing instructions and a document type declaration hold no elements.
        const struct
        {
            const char* open;
            const char* close;
        } skipped[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
        bool skip = false;
        for (const auto& s : skipped) {
            if (t.compare(lt, strlen(s.open), s.open) != 0) continue;
            const size_t close = t.find(s.close, lt + strlen(s.open));
            if (close == std::string::npos) return false;
            p = close + strlen(s.close);
            skip = true;
            break;
        }
        if (skip) continue;
        if (!(t.compare(lt, 2, "</") == 0 ? _EndTag(lt, p) : _StartTag(lt, p))) return false;
    }
    return m_open.empty();
}

bool CXmpScanner::_StartTag(size_t lt, size_t& p)
{
    const std::string& t = m_text;
    const size_t nameEnd = _NameEnd(lt + 1);
    if (nameEnd == lt + 1) return false;
    stuOpenElement element;
    element.nameBegin = lt + 1;
    element.nameLength = nameEnd - lt - 1;
    element.tagBegin = lt;
    element.outerBindings = m_bound.size();

    // The attributes: a name, "=", the value in either quote; set apart by white space. The element's own
    // bindings are in scope for its name and its attributes.
    struct Attribute
    {
        std::string name;
        size_t valueBegin, valueEnd;
        size_t begin, end;  // the attribute with the white space before it
    };
    std::vector<Attribute> attributes;
    bool empty = false;
    for (p = nameEnd;;) {
        const size_t at = _SkipSpace(p);
        if (at >= t.size()) return false;
        if (t[at] == '>' || t.compare(at, 2, "/>") == 0) {
            empty = t[at] == '/';
            p = at + (empty ? 2 : 1);
            break;
        }
        const size_t attributeEnd = _NameEnd(at);
        if (at == p || attributeEnd == at) return false;
        const size_t equals = _SkipSpace(attributeEnd);
        if (equals >= t.size() || t[equals] != '=') return false;
        const size_t quote = _SkipSpace(equals + 1);
        if (quote >= t.size() || (t[quote] != '"' && t[quote] != '\'')) return false;
        const char ends[] = {t[quote], '<', 0};  // no value holds a "<": one that does lost its quote
        const size_t close = t.find_first_of(ends, quote + 1);
        if (close == std::string::npos || t[close] == '<') return false;
        Attribute attribute{t.substr(at, attributeEnd - at), quote + 1, close, p, close + 1};
        if (attribute.name == "xmlns") _Bind("", t.substr(quote + 1, close - quote - 1));
        else if (attribute.name.compare(0, 6, "xmlns:") == 0)
            _Bind(attribute.name.substr(6), t.substr(quote + 1, close - quote - 1));
        else attributes.push_back(std::move(attribute));
        p = close + 1;
    }
    element.contentBegin = p;

    stuOpenElement* parent = m_open.empty() ? nullptr : &m_open.back();
    if (parent && parent->value) parent->hasElements = true;
    const std::string name = t.substr(element.nameBegin, element.nameLength);
    const size_t colon = name.find(':');
    const std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
    const std::string local = colon == std::string::npos ? name : name.substr(colon + 1);
    const bool rdf = _Namespace(prefix) == kRdfNamespace;
    // The outermost rdf:RDF: one inside it would be a literal of some property, not the packet's own.
    element.rdfRoot = rdf && local == "RDF" && !m_rdfRootOpen;
    element.photo = rdf && local == "Description" && parent && parent->rdfRoot;
    if (element.photo) {
        for (const Attribute& a : attributes) {
            const stuXmpProperty* property = _Property(a.name, true);
            if (property && property->remove) m_edits.push_back({a.begin, a.end, std::string()});
            else if (property) m_edits.push_back({a.valueBegin, a.valueEnd, property->value});
        }
    }
    if (parent && parent->photo) element.value = _Property(name, false);
    if (empty) {
        if (element.value) m_edits.push_back({lt, p, std::string()});  // an empty property says nothing true now
        _Unbind(element.outerBindings);
        return true;
    }
    if (element.rdfRoot) m_rdfRootOpen = true;
    m_open.push_back(element);
    return true;
}

bool CXmpScanner::_EndTag(size_t lt, size_t& p)
{
    const std::string& t = m_text;
    const size_t nameEnd = _NameEnd(lt + 2);
    const size_t close = _SkipSpace(nameEnd);
    if (close >= t.size() || t[close] != '>' || m_open.empty() ||
        t.compare(lt + 2, nameEnd - lt - 2, t, m_open.back().nameBegin, m_open.back().nameLength) != 0)
        return false;
    p = close + 1;
    const stuOpenElement element = m_open.back();
    m_open.pop_back();
    _Unbind(element.outerBindings);
    if (element.rdfRoot) m_rdfRootOpen = false;
    if (!element.value) return true;
    if (element.hasElements || element.value->remove) {  // a structure, not a value: taken out whole, with
                                                         // whatever was edited inside
        while (!m_edits.empty() && m_edits.back().begin >= element.tagBegin) m_edits.pop_back();
        m_edits.push_back({element.tagBegin, p, std::string()});
    } else {
        m_edits.push_back({element.contentBegin, lt, element.value->value});
    }
    return true;
}

void CXmpScanner::_Bind(const std::string& prefix, const std::string& uri)
{
    auto scope = m_scope.emplace(prefix, std::vector<std::string>()).first;
    scope->second.push_back(uri);
    m_bound.push_back(&scope->first);
}

void CXmpScanner::_Unbind(size_t outerBindings)
{
    while (m_bound.size() > outerBindings) {
        m_scope.find(*m_bound.back())->second.pop_back();
        m_bound.pop_back();
    }
}

const std::string& CXmpScanner::_Namespace(const std::string& prefix) const
{
    if (prefix == "xml") return m_xmlNamespace;
    const auto scope = m_scope.find(prefix);
    return scope == m_scope.end() || scope->second.empty() ? m_unbound : scope->second.back();
}

const stuXmpProperty* CXmpScanner::_Property(const std::string& name, bool attribute) const
{
    const size_t colon = name.find(':');
    if (colon == std::string::npos && attribute) return nullptr;
    const std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
    const std::string local = colon == std::string::npos ? name : name.substr(colon + 1);
    const std::string& uri = _Namespace(prefix);
    for (const stuXmpProperty& property : m_properties)
        if ((property.remove || !property.value.empty()) && local == property.name && uri == property.uri)
            return &property;
    return nullptr;
}

// The text with the edits made, built in one pass: in order of their places, they never overlap.
std::string EditedText(const std::string& text, std::vector<stuXmpEdit>& edits)
{
    std::stable_sort(edits.begin(), edits.end(),
                     [](const stuXmpEdit& a, const stuXmpEdit& b) { return a.begin < b.begin; });
    std::string edited;
    edited.reserve(text.size());
    size_t kept = 0;  // the text up to here is in edited
    for (const stuXmpEdit& e : edits) {
        if (e.begin < kept) continue;
        edited.append(text, kept, e.begin - kept);
        edited += e.replacement;
        kept = e.end;
    }
    edited.append(text, kept, std::string::npos);
    return edited;
}

// The XML declaration of a packet re-encoded as UTF-8 names UTF-8 as its encoding.
void DeclareUtf8(std::string& text)
{
    if (text.compare(0, 5, "<?xml") != 0 || text.size() < 6 || !IsSpace(text[5])) return;
    const size_t end = text.find("?>");
    const size_t at = text.find("encoding", 5);
    if (end == std::string::npos || at == std::string::npos || at > end) return;
    size_t quote = at + 8;
    while (quote < end && (IsSpace(text[quote]) || text[quote] == '=')) quote++;
    if (quote >= end || (text[quote] != '"' && text[quote] != '\'')) return;
    const size_t close = text.find(text[quote], quote + 1);
    if (close < end) text.replace(quote + 1, close - quote - 1, "UTF-8");
}

}  // namespace

BOOL DescribeSavedXmp(std::string& packet, const CTbImage& picture, BOOL reoriented, BOOL withoutExtension)
{
    const std::string text = TbXmpText(packet);
    // Without the namespaces no property to rewrite can be there.
    if (text.find(kTiffNamespace) == std::string::npos && text.find(kExifNamespace) == std::string::npos &&
        (!withoutExtension || text.find(kXmpNoteNamespace) == std::string::npos))
        return TRUE;
    const std::string width = std::to_string(picture.GetWidth()), height = std::to_string(picture.GetHeight());
    const std::vector<stuXmpProperty> properties = {
        {kTiffNamespace, "ImageWidth", width},
        {kTiffNamespace, "ImageLength", height},
        {kTiffNamespace, "Orientation", reoriented ? "1" : ""},  // empty: stays as it is
        {kExifNamespace, "PixelXDimension", width},
        {kExifNamespace, "PixelYDimension", height},
        {kXmpNoteNamespace, "HasExtendedXMP", "", withoutExtension != FALSE},
    };
    CXmpScanner scanner(text, properties);
    if (!scanner.Scan()) return FALSE;
    if (scanner.Edits().empty()) return TRUE;
    std::string edited = EditedText(text, scanner.Edits());
    if (text != packet) DeclareUtf8(edited);  // re-encoded
    packet.swap(edited);
    return TRUE;
}
