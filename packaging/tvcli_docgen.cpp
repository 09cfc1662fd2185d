// tvcli-docgen: tvcli's command table as the manual page and the bash
// completion see it. It links the very table and usage functions tvcli is
// built from, so a command added to the table reaches both without an edit.
//
//   tvcli-docgen list
//       one line per command: class, command, identifier kind, driver path,
//       fewest and most words after the command word (tab-separated)
//   tvcli-docgen man TEMPLATE CLASS-TEXTS OUTPUT
//       the scdoc source of tvcli(8): TEMPLATE with its @COMMANDS@ line
//       replaced by one section per class (the paragraph CLASS-TEXTS holds
//       for it, the command table rows, the class's extended usage text)
//   tvcli-docgen completion TEMPLATE OUTPUT
//       the bash completion script: TEMPLATE with @CLASSES@ and @TABLE@
//       replaced by the class names and the command rows
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tvcli.h"

namespace {

const char *const kGroupTitle[TYPE_MAX] = {
    "Common Adapter (HBA/CNA) Commands",
    "CNA specific Commands",
    "FC/FCoE specific Commands",
    "ETH specific Commands",
};

/* What the first word after the command names, as the completion and the
 * manual page call it. Team identifiers name nothing this family has. */
const char *id_kind(tvcli_id_desc_t id)
{
    switch (id) {
    case ADAPTER_ID:
        return "adapter";
    case PORT_ID:
    case PORT_FIRST_IOC:
        return "port";
    case PCIFN_ID:
    case PCIFN_FIRST_IOC:
    case PCIFN_ID_STRICT:
        return "pcifn";
    case TEAM_ID:
    case ID_NONE:
        break;
    }
    return "none";
}

const char *path_name(tvcli_drv_path_t path)
{
    switch (path) {
    case PATH_FC:
        return "FC";
    case PATH_ETH:
        return "Ethernet";
    case PATH_ANY:
        return "any";
    case PATH_ANY_OPER:
        return "any, operational";
    }
    return "?";
}

template <typename F> void for_each_class(F f)
{
    for (const tvcli_cmd_class_desc_t *c = tvcli_class_desc; c->name && strcmp(c->name, "none") != 0; c++)
        f(*c);
}

std::string words(const tvcli_cmd_desc_t &d)
{
    if (d.min_args == d.max_args)
        return std::to_string(d.min_args);
    return std::to_string(d.min_args) + "-" + std::to_string(d.max_args);
}

/* scdoc formats * and _ and takes \ as an escape; table cells and headings
 * hold command words such as --pcifn_list. */
std::string scdoc_escape(const std::string &s)
{
    std::string out;
    for (char ch : s) {
        if (ch == '\\' || ch == '*' || ch == '_')
            out += '\\';
        out += ch;
    }
    return out;
}

/* Inside a literal block only the backslash is special. */
std::string literal_escape(const std::string &s)
{
    std::string out;
    for (char ch : s) {
        if (ch == '\\')
            out += '\\';
        out += ch;
    }
    return out;
}

/* The usage functions print to standard output; their text is caught in a
 * temporary file. */
std::string capture_usage(tvcli_cmd_usage_t usage)
{
    if (usage == nullptr)
        return "";
    FILE *tmp = tmpfile();
    if (tmp == nullptr)
        return "";
    fflush(stdout);
    int saved = dup(STDOUT_FILENO);
    dup2(fileno(tmp), STDOUT_FILENO);
    usage(1);
    fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::string text;
    rewind(tmp);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, tmp)) > 0)
        text.append(buf, n);
    fclose(tmp);
    return text;
}

bool read_file(const char *path, std::string &out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fprintf(stderr, "tvcli-docgen: cannot read %s\n", path);
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool write_file(const char *path, const std::string &text)
{
    std::string tmp = std::string(path) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            fprintf(stderr, "tvcli-docgen: cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    if (rename(tmp.c_str(), path) != 0) {
        fprintf(stderr, "tvcli-docgen: cannot replace %s\n", path);
        return false;
    }
    return true;
}

/* Replaces the line that holds only marker; false when there is none. */
bool replace_line(std::string &text, const std::string &marker, const std::string &with)
{
    size_t at = text.find("\n" + marker + "\n");
    if (at == std::string::npos) {
        fprintf(stderr, "tvcli-docgen: the template has no %s line\n", marker.c_str());
        return false;
    }
    text.replace(at + 1, marker.size() + 1, with);
    return true;
}

/* CLASS-TEXTS: "@class NAME" lines, each followed by that class's scdoc
 * paragraphs; text before the first one is a comment for maintainers. */
std::map<std::string, std::string> class_texts(const std::string &text)
{
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line, current;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind("@class ", 0) == 0) {
            current = line.substr(7);
            while (!current.empty() && (current.back() == ' ' || current.back() == '\r'))
                current.pop_back();
            out[current];
            inside = true;
            continue;
        }
        if (inside)
            out[current] += line + "\n";
    }
    for (auto &[name, body] : out) {
        while (!body.empty() && (body.back() == '\n' || body.back() == ' '))
            body.pop_back();
        size_t start = body.find_first_not_of('\n');
        body = start == std::string::npos ? "" : body.substr(start);
    }
    return out;
}

int cmd_list()
{
    for_each_class([](const tvcli_cmd_class_desc_t &c) {
        for (int i = 0; i < c.num_cmd; i++) {
            const tvcli_cmd_desc_t &d = c.cmds[i];
            printf("%s\t%s\t%s\t%s\t%d\t%d\n", c.name, d.name, id_kind(d.id_desc), path_name(d.drv_path),
                   d.min_args, d.max_args);
        }
    });
    return 0;
}

int cmd_man(const char *tmpl_path, const char *texts_path, const char *out_path)
{
    std::string tmpl, texts_src;
    if (!read_file(tmpl_path, tmpl) || !read_file(texts_path, texts_src))
        return 1;
    std::map<std::string, std::string> texts = class_texts(texts_src);

    std::string sect;
    for_each_class([&](const tvcli_cmd_class_desc_t &c) {
        std::string name = scdoc_escape(c.name);
        sect += "## " + name + "\n\n";
        auto t = texts.find(c.name);
        if (t != texts.end() && !t->second.empty())
            sect += t->second + "\n\n";
        else
            fprintf(stderr, "tvcli-docgen: warning: %s has no \"@class %s\" paragraph\n", texts_path, c.name);
        const char *group = c.cmd_type >= 0 && c.cmd_type < TYPE_MAX ? kGroupTitle[c.cmd_type] : "none";
        sect += std::string("Help group: ") + group + "; " +
                ((c.os & E_HIDDEN) ? "listed only by *tvcli --ehelp*." : "listed by *tvcli --help*.") +
                " The commands, then what *tvcli " + name + " --ehelp* prints:\n\n";

        sect += "[[ *Command*\n:[ *Identifier*\n:[ *Function*\n:[ *Words*\n";
        for (int i = 0; i < c.num_cmd; i++) {
            const tvcli_cmd_desc_t &d = c.cmds[i];
            sect += "|  " + scdoc_escape(d.name) + "\n:  " + id_kind(d.id_desc) + "\n:  " + path_name(d.drv_path) +
                    "\n:  " + words(d) + "\n";
        }
        sect += "\n```\n";
        std::string usage = capture_usage(c.usage);
        size_t start = usage.find_first_not_of('\n');
        usage = start == std::string::npos ? "" : usage.substr(start);
        while (!usage.empty() && usage.back() == '\n')
            usage.pop_back();
        sect += literal_escape(usage) + "\n```\n\n";
    });
    if (!replace_line(tmpl, "@COMMANDS@", sect))
        return 1;
    return write_file(out_path, tmpl) ? 0 : 1;
}

int cmd_completion(const char *tmpl_path, const char *out_path)
{
    std::string tmpl;
    if (!read_file(tmpl_path, tmpl))
        return 1;
    std::string classes = "_tvcli_classes='";
    std::string table = "_tvcli_table='";
    bool first = true;
    for_each_class([&](const tvcli_cmd_class_desc_t &c) {
        classes += (first ? "" : " ") + std::string(c.name);
        first = false;
        for (int i = 0; i < c.num_cmd; i++) {
            const tvcli_cmd_desc_t &d = c.cmds[i];
            table += std::string(c.name) + " " + d.name + " " + id_kind(d.id_desc) + " " +
                     std::to_string(d.max_args) + "\n";
        }
    });
    classes += "'\n";
    table += "'\n";
    if (!replace_line(tmpl, "@CLASSES@", classes) || !replace_line(tmpl, "@TABLE@", table))
        return 1;
    return write_file(out_path, tmpl) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && strcmp(argv[1], "list") == 0)
        return cmd_list();
    if (argc == 5 && strcmp(argv[1], "man") == 0)
        return cmd_man(argv[2], argv[3], argv[4]);
    if (argc == 4 && strcmp(argv[1], "completion") == 0)
        return cmd_completion(argv[2], argv[3]);
    fprintf(stderr, "usage: tvcli-docgen list\n"
                    "       tvcli-docgen man TEMPLATE CLASS-TEXTS OUTPUT\n"
                    "       tvcli-docgen completion TEMPLATE OUTPUT\n");
    return 2;
}
