// The discovery document written with /d path.
#include "basecmp.h"
#include "textconv.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>

#include <cstdio>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct XmlDocFree {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

// The document goes to a new file beside the target, made with O_EXCL (so
// never through a link planted at any name), and is renamed over the target
// once complete: a reader sees the old document or the whole new one, and a
// link at the target is replaced, not followed. A target that is neither a
// file nor a link (a device such as /dev/null, a directory) is never
// replaced. The file is removed unless committed.
class CTempFile {
public:
    explicit CTempFile(const std::string &target) : target_(target), name_(target + ".XXXXXX")
    {
        struct stat st;
        if (lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
            name_.clear();
            return;
        }
        int fd = mkostemp(name_.data(), O_CLOEXEC);
        if (fd < 0) {
            name_.clear();
            return;
        }
        // The mode a plain create would have given it.
        mode_t mask = umask(0);
        umask(mask);
        if (fchmod(fd, 0666 & ~mask) != 0 || !(file_ = fdopen(fd, "w")))
            close(fd);
    }
    ~CTempFile()
    {
        if (file_)
            std::fclose(file_);
        if (!name_.empty())
            unlink(name_.c_str());
    }
    CTempFile(const CTempFile &) = delete;
    CTempFile &operator=(const CTempFile &) = delete;

    FILE *File() const { return file_; }

    // Flushes, closes and renames over the target.
    bool Commit()
    {
        if (!file_)
            return false;
        bool ok = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
        if (!ok || rename(name_.c_str(), target_.c_str()) != 0)
            return false;
        name_.clear();
        return true;
    }

private:
    std::string target_, name_;
    FILE *file_ = nullptr;
};

// An empty element whose "value" attribute carries the text.
bool AddValue(xmlNode *parent, const char *name, const std::wstring &value)
{
    xmlNode *n = xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
    if (!n)
        return false;
    const std::string v = NarrowBytes(value);
    return xmlNewProp(n, BAD_CAST "value", BAD_CAST v.c_str()) != nullptr;
}

bool AddItem(xmlNode *parent, const CFwItem &it)
{
    xmlNode *n = xmlNewChild(parent, nullptr, BAD_CAST "fw_item", nullptr);
    return n && AddValue(n, "type", it.type) && AddValue(n, "firmware_id", it.firmwareId) &&
           AddValue(n, "version", it.version) && AddValue(n, "active_version", it.activeVersion) &&
           AddValue(n, "action", it.action) && AddValue(n, "duration", it.duration) &&
           AddValue(n, "message", it.message) && AddValue(n, "shared", it.shared);
}

bool AddDevice(xmlNode *parent, const CDevice &d)
{
    xmlNode *n = xmlNewChild(parent, nullptr, BAD_CAST "device", nullptr);
    if (!n || !AddValue(n, "device_id", d.deviceId) || !AddValue(n, "product_id", d.productId) ||
        !AddValue(n, "busnumber", d.busNumber) || !AddValue(n, "funcnumber", d.funcNumber))
        return false;
    for (const CFwItem &it : d.items)
        if (!AddItem(n, it))
            return false;
    return true;
}

} // namespace

bool CBaseCmp::WriteDiscoveryXml()
{
    xmlInitParser();
    std::unique_ptr<xmlDoc, XmlDocFree> doc(xmlNewDoc(BAD_CAST "1.0"));
    if (!doc)
        return false;
    xmlNode *root = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "qv_rom_discovery", nullptr);
    if (!root)
        return false;
    xmlDocSetRootElement(doc.get(), root);
    if (!xmlNewProp(root, BAD_CAST "version", BAD_CAST "2.0.0.0"))
        return false;

    if (!AddValue(root, "type", discovery.type) || !AddValue(root, "alt_name", discovery.altName) ||
        !AddValue(root, "version", discovery.version) ||
        !AddValue(root, "takes_effect", discovery.takesEffect))
        return false;
    xmlNode *devices = xmlNewChild(root, nullptr, BAD_CAST "devices", nullptr);
    if (!devices)
        return false;
    for (const CDevice &d : discovery.devices)
        if (!AddDevice(devices, d))
            return false;

    // The path is a plain file name (the library's own save would also take
    // "-" or a URL), and a document that cannot be saved is a failure.
    if (discoveryPath.empty())
        return false;
    CTempFile f(discoveryPath);
    if (!f.File())
        return false;
    xmlOutputBuffer *out = xmlOutputBufferCreateFile(f.File(), nullptr);
    if (!out)
        return false;
    // Saving closes the output buffer, not the file.
    if (xmlSaveFormatFileTo(out, doc.get(), nullptr, 1) < 0)
        return false;
    return f.Commit();
}
