#include "reference.h"
#include "textconv.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct XmlDocFree {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct XmlCharFree {
    void operator()(xmlChar *p) const { xmlFree(p); }
};
struct XmlParserFree {
    void operator()(xmlParserCtxt *c) const { xmlFreeParserCtxt(c); }
};
constexpr size_t kMaxCatalogueSize = 16 << 20;
const char *const kCatalogue = "reference.xml";

// The catalogue as the parser reads it: a regular file, opened without
// blocking (a FIFO in its place cannot stall the run), of at most 16 MiB
// (also when it grows while being read).
struct CatalogueInput {
    int fd = -1;
    size_t total = 0;
    bool tooBig = false;

    ~CatalogueInput()
    {
        if (fd >= 0)
            close(fd);
    }

    bool Open()
    {
        fd = open(kCatalogue, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            std::fprintf(stderr, "%s: not a regular file\n", kCatalogue);
            return false;
        }
        if (static_cast<size_t>(st.st_size) > kMaxCatalogueSize) {
            std::fprintf(stderr, "%s: larger than 16 MiB\n", kCatalogue);
            return false;
        }
        return true;
    }

    static int Read(void *self, char *buf, int len)
    {
        auto *in = static_cast<CatalogueInput *>(self);
        ssize_t n;
        do
            n = read(in->fd, buf, static_cast<size_t>(len));
        while (n < 0 && errno == EINTR);
        if (n > 0 && in->total + static_cast<size_t>(n) > kMaxCatalogueSize) {
            in->tooBig = true;
            return -1;
        }
        in->total += n > 0 ? static_cast<size_t>(n) : 0;
        return static_cast<int>(n);
    }
    static int Close(void *) { return 0; }
};

// A catalogue has no use for entities, and declaring some is how a small file
// expands into gigabytes: the first declaration stops the parse.
thread_local bool entityDeclared;

void RefuseEntity(void *ctx, const xmlChar *, int, const xmlChar *, const xmlChar *, xmlChar *)
{
    entityDeclared = true;
    xmlStopParser(static_cast<xmlParserCtxt *>(ctx));
}

xmlDoc *ParseCatalogue()
{
    CatalogueInput in;
    if (!in.Open())
        return nullptr;
    std::unique_ptr<xmlParserCtxt, XmlParserFree> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        return nullptr;
    ctxt->sax->entityDecl = RefuseEntity;
    entityDeclared = false;
    // Default parsing, except that nothing is ever fetched from the network.
    xmlDoc *doc = xmlCtxtReadIO(ctxt.get(), CatalogueInput::Read, CatalogueInput::Close, &in, kCatalogue,
                                nullptr, XML_PARSE_NONET);
    if (entityDeclared || in.tooBig) {
        std::fprintf(stderr, "%s: %s\n", kCatalogue,
                     entityDeclared ? "entity declarations are not accepted" : "larger than 16 MiB");
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

bool IsElement(const xmlNode *n, const char *name)
{
    return n->type == XML_ELEMENT_NODE && n->name &&
           std::strcmp(reinterpret_cast<const char *>(n->name), name) == 0;
}

std::wstring ValueAttribute(xmlNode *n)
{
    std::unique_ptr<xmlChar, XmlCharFree> v(xmlGetProp(n, BAD_CAST "value"));
    return v ? WidenBytes(reinterpret_cast<const char *>(v.get())) : std::wstring();
}

// The value of a path element is the CDATA section that is its first child;
// anything else (plain text, whitespace first) leaves the value as it was.
void ReadCdataPath(const xmlNode *n, std::wstring &out)
{
    const xmlNode *c = n->children;
    if (c && c->type == XML_CDATA_SECTION_NODE)
        out = WidenBytes(c->content ? reinterpret_cast<const char *>(c->content) : "");
}

CRefDevice ReadDevice(xmlNode *dev)
{
    CRefDevice d;
    for (xmlNode *c = dev->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        CRefDevice::Field f = CRefDevice::FieldOfElement(reinterpret_cast<const char *>(c->name));
        if (f == CRefDevice::FieldCount)
            continue;
        d.FieldRef(f) = ValueAttribute(c);
        if (f == CRefDevice::Bios && d.bios.empty())
            d.biosState = 0;
    }
    return d;
}

} // namespace

std::wstring &CRefDevice::FieldRef(Field f)
{
    switch (f) {
    case Type: return type;
    case DeviceId: return deviceId;
    case Model: return model;
    case Firmware: return firmware;
    case Bios: return bios;
    case Boot: return boot;
    case Duration: break;
    case FieldCount: break;
    }
    return duration;
}

CRefDevice::Field CRefDevice::FieldOfElement(const char *name)
{
    static const char *const names[FieldCount] = {"type", "device_id", "model", "firmware",
                                                  "bios", "boot",      "duration"};
    for (int i = 0; i < FieldCount; i++)
        if (std::strcmp(name, names[i]) == 0)
            return static_cast<Field>(i);
    return FieldCount;
}

bool CReference::LoadReference()
{
    discoveryAppPath.clear();
    installerAppPath.clear();
    devices.clear();

    struct stat st;
    if (stat(kCatalogue, &st) != 0)
        return false;

    xmlInitParser();
    std::unique_ptr<xmlDoc, XmlDocFree> doc(ParseCatalogue());
    if (!doc) {
        xmlCleanupParser();
        return false;
    }

    // A flat walk: the root element switches the walk to its children and it
    // never returns to the level above.
    xmlNode *n = doc->children;
    while (n) {
        if (IsElement(n, "qvdeploy_fchba_reference")) {
            n = n->children;
            continue;
        }
        if (IsElement(n, "discovery_app_path")) {
            ReadCdataPath(n, discoveryAppPath);
        } else if (IsElement(n, "installer_app_path")) {
            ReadCdataPath(n, installerAppPath);
        } else if (IsElement(n, "devices")) {
            for (xmlNode *c = n->children; c; c = c->next)
                if (IsElement(c, "device"))
                    devices.push_back(ReadDevice(c));
        }
        n = n->next;
    }

    doc.reset();
    xmlCleanupParser();
    return true;
}
