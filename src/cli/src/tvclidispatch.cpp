// The one-shot path, the interactive shell and the dispatch of one command
// line through the class table; help and version texts.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tvcli.h"

// Index into tvcli_class_desc of the class that tvcli_main last resolved. It stays 0 until a
// lookup succeeds. tvcli_class_usage reads it, so error messages show that class's usage.
int tvcli_class = 0;
// Set when the adapter scan found zero adapters, so print_error_string can turn id-related errors
// into one no-adapter message. tvcli_main clears it at the start of each command.
bool bNoAd = false;

#define TVCLI_LINE_SIZE 256
#define TVCLI_HELP_ROW 6

// Titles are indexed by command type from COMMON up to TYPE_MAX. tvcli_print_help uses the same
// index to pick a title and to match each class's cmd_type.
static const char *const tvcli_group_title[TYPE_MAX] = {
    "Common Adapter (HBA/CNA) Commands:",
    "CNA specific Commands:",
    "FC/FCoE specific Commands:",
    "ETH specific Commands:",
};

const char *tvcli_get_version(void)
{
    return "3.1.0.0 06/15/2012 08.53.43";
}

void tvcli_print_version(void)
{
    printf("\nTelvarn CLI utility\n");
    printf("Version:%s\n\n", tvcli_get_version());
}

// A nonzero extended also lists classes flagged E_HIDDEN. Only classes with E_LINUX set are listed
// at all. Names are padded to 9 columns, with TVCLI_HELP_ROW names per row.
void tvcli_print_help(int extended)
{
    printf("\nAvailable command options are:");
    for (int group = COMMON; group < TYPE_MAX; group++) {
        printf("\n\n%s\n", tvcli_group_title[group]);
        int shown = 0;
        // The class table ends at an entry named "none", and that sentinel is never printed.
        for (const tvcli_cmd_class_desc_t *c = tvcli_class_desc; strcmp(c->name, "none") != 0; c++) {
            if (!(c->os & E_LINUX) || c->cmd_type != group)
                continue;
            if (!extended && (c->os & E_HIDDEN))
                continue;
            // A line break comes before the 7th, 13th and later names, so each row holds six. The
            // shown > 0 test keeps the first row from starting with an empty line.
            if (shown > 0 && shown % TVCLI_HELP_ROW == 0)
                printf("\n");
            printf("%-9s", c->name);
            shown++;
        }
    }
    printf("\n\n");
}

// Returns 1 when word is a built-in option and has already been handled here, and 0 when it must
// go through the class table.
int tvcli_internal_command(const char *word)
{
    if (strcmp(word, "--help") == 0) {
        tvcli_print_help(0);
        return 1;
    }
    if (strcmp(word, "--ehelp") == 0) {
        tvcli_print_help(1);
        return 1;
    }
    if (strcmp(word, "-v") == 0 || strcmp(word, "--version") == 0) {
        tvcli_print_version();
        return 1;
    }
    return 0;
}

// Searches by exact name up to the "none" sentinel. class_idx is written only on a match.
int tvcli_get_class_id(const char *word, int *class_idx)
{
    for (int i = 0; strcmp(tvcli_class_desc[i].name, "none") != 0; i++) {
        if (strcmp(tvcli_class_desc[i].name, word) == 0) {
            *class_idx = i;
            return 0;
        }
    }
    return E_CLI_CLASS_NOT_SUPPORTED;
}

// A class's commands form a counted array bounded by num_cmd, not a sentinel-ended one.
int tvcli_get_cmd_id(const char *word, int class_idx, int *cmd_idx)
{
    const tvcli_cmd_class_desc_t *c = &tvcli_class_desc[class_idx];
    for (int i = 0; i < c->num_cmd; i++) {
        if (strcmp(c->cmds[i].name, word) == 0) {
            *cmd_idx = i;
            return 0;
        }
    }
    return E_CLI_CMD_NOT_SUPPORTED;
}

// n counts the words after the class and command words. Both bounds are inclusive: with min_args 1
// and max_args 2, n of 1 or 2 passes and 0 or 3 fails.
int tvcli_validate_arg_count(int class_idx, int cmd_idx, int n)
{
    const tvcli_cmd_desc_t *cmd = &tvcli_class_desc[class_idx].cmds[cmd_idx];
    if (n < cmd->min_args || n > cmd->max_args)
        return E_CLI_INCORRECT_ARG;
    return 0;
}

// Class lookup, help, command lookup and the argument count are all checked before the adapter
// scan, so those early returns need no cleanup. Every return after the scan calls
// tval_adapter_free first.
int tvcli_main(int argc, char **argv)
{
    // Per-command state is reset so that a shell session doesn't carry the no-adapter flag or the
    // error text over from an earlier line.
    bNoAd = false;
    tval_clear_last_error_text();
    if (argc < 2)
        return E_CLI_CLASS_NOT_SUPPORTED;

    int class_idx = 0;
    int rc = tvcli_get_class_id(argv[1], &class_idx);
    if (rc != 0)
        return rc;
    // The class is recorded before the help and command checks, so a later error message can print
    // this class's usage.
    tvcli_class = class_idx;
    const tvcli_cmd_class_desc_t *cls = &tvcli_class_desc[class_idx];

    if (argc == 2) {
        cls->usage(0);
        return 0;
    }
    if (strcmp(argv[2], "--help") == 0) {
        cls->usage(0);
        return 0;
    }
    if (strcmp(argv[2], "--ehelp") == 0) {
        cls->usage(1);
        return 0;
    }

    int cmd_idx = 0;
    rc = tvcli_get_cmd_id(argv[2], class_idx, &cmd_idx);
    if (rc != 0)
        return rc;
    rc = tvcli_validate_arg_count(class_idx, cmd_idx, argc - 3);
    if (rc != 0)
        return rc;

    // A count below 1 ends the command only when the library also reports an error. A scan of zero
    // with no error sets bNoAd and still runs the handler.
    int count = tval_adapter_scan();
    if (count < 1) {
        if (count == 0)
            bNoAd = true;
        int err = tval_get_last_error();
        if (err != 0) {
            tval_adapter_free();
            return err;
        }
    }
    // A registration failure only produces a warning; the command goes on.
    if (tval_get_last_error() == TVA_STATUS_REG_FAIL)
        fprintf(stderr, "Warning: %s\n", tval_status_to_string(TVA_STATUS_REG_FAIL));

    // The id is zeroed so that a command without an id word gets an empty one. Only argv[3] is
    // parsed as the id.
    tvcli_id_t id;
    memset(&id, 0, sizeof(id));
    if (argc > 3) {
        rc = tvcli_get_id(argv[3], class_idx, cmd_idx, &id);
        if (rc != 0) {
            tval_adapter_free();
            return rc;
        }
    }

    const tvcli_cmd_desc_t *cmd = &cls->cmds[cmd_idx];
    if (cmd->handler == nullptr) {
        tval_adapter_free();
        return E_CLI_CMD_NOT_SUPPORTED;
    }
    // The handler receives the whole argv, including the program, class and command words, and can
    // read its own arguments by position.
    rc = cmd->handler(argv, argc, &id);
    tval_adapter_free();
    return rc;
}

// Appends a heap copy of token at the tail. If either allocation fails, the token is silently
// dropped, so the list can end up shorter than the number of calls. Finding the tail makes each
// append linear in the list length.
void tvcli_list_append(lnode **head, const char *token)
{
    lnode *node = static_cast<lnode *>(calloc(1, sizeof(*node)));
    if (node == nullptr)
        return;
    node->token = strdup(token);
    if (node->token == nullptr) {
        free(node);
        return;
    }
    lnode **tail = head;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = node;
}

// Frees every node and its token, and sets *head to null so the list can be reused.
void tvcli_list_free(lnode **head)
{
    lnode *node = *head;
    while (node != nullptr) {
        lnode *next = node->next;
        free(node->token);
        free(node);
        node = next;
    }
    *head = nullptr;
}

/* Splits a line at spaces into a token list; returns the token count. */
static int tvcli_tokenise(char *line, lnode **head)
{
    int n = 0;
    char *save = nullptr;
    // Runs of spaces give no empty tokens. n counts every token found, even one that
    // tvcli_list_append failed to store.
    for (char *tok = strtok_r(line, " ", &save); tok != nullptr; tok = strtok_r(nullptr, " ", &save)) {
        tvcli_list_append(head, tok);
        n++;
    }
    return n;
}

/* Reads one line of at most TVCLI_LINE_SIZE - 1 characters. A longer line
 * is consumed whole and reported, so that no part of it runs as a command.
 * Returns 1 for a line, 0 for a rejected line, -1 at end of input. */
static int tvcli_read_line(FILE *in, char *buf, size_t size)
{
    if (fgets(buf, static_cast<int>(size), in) == nullptr)
        return -1;
    size_t len = strlen(buf);
    if (len > 0 && buf[len - 1] == '\n') {
        buf[len - 1] = '\0';
        return 1;
    }
    // For example, with size 256, a last line of 10 characters and no newline gives len 10, and 11
    // < 256 means it is complete.
    if (len + 1 < size)
        return 1; /* last line without a newline */
    /* The buffer is full: a line of exactly size - 1 characters ends here,
     * its newline (or the end of input) still unread. */
    int ch = fgetc(in);
    if (ch == '\n' || ch == EOF)
        return 1;
    // Reads and discards the rest of the overlong line, up to its newline, so the next read starts
    // on a fresh line.
    while ((ch = fgetc(in)) != EOF && ch != '\n') {
    }
    fprintf(stderr, "ERROR: line longer than %zu characters ignored\n", size - 1);
    return 0;
}

// Runs until end of input, quit or exit, or a command result of -1, and returns the last command's
// result. Each pass allocates a fresh zeroed buffer and frees it before the next prompt.
int tvcli_shell(FILE *in)
{
    int last = 0;
    for (;;) {
        char *line = static_cast<char *>(calloc(1, TVCLI_LINE_SIZE));
        if (line == nullptr)
            return E_CLI_SYSTEM_BUSY;
        printf("\ntvcli> ");
        fflush(stdout);
        int got = tvcli_read_line(in, line, TVCLI_LINE_SIZE);
        if (got < 0) {
            free(line);
            return last;
        }
        // Lines shorter than three characters are skipped, except "-v". An empty line or "ls" just
        // shows the prompt again.
        if (got == 0 || (strlen(line) < 3 && strcmp(line, "-v") != 0)) {
            free(line);
            continue;
        }
        if (strcmp(line, "quit") == 0 || strcmp(line, "exit") == 0) {
            free(line);
            return last;
        }

        lnode *tokens = nullptr;
        int ntok = tvcli_tokenise(line, &tokens);
        if (ntok == 0) {
            free(line);
            continue;
        }
        // Allocates ntok + 2 slots: one for the program name, one per token, and a final null
        // pointer that calloc has already zeroed.
        char **argv = static_cast<char **>(calloc(static_cast<size_t>(ntok) + 2, sizeof(char *)));
        int argc = 0;
        bool ok = argv != nullptr;
        if (ok)
            argv[argc++] = strdup("tvcli");
        for (lnode *t = tokens; ok && t != nullptr; t = t->next) {
            argv[argc] = strdup(t->token);
            ok = argv[argc++] != nullptr;
        }
        // Catches a failed strdup, and also a token list shorter than ntok, which happens when
        // tvcli_list_append dropped a token.
        ok = ok && argv[0] != nullptr && argc == ntok + 1;

        int rc;
        if (!ok)
            rc = E_CLI_SYSTEM_BUSY;
        else if (argc == 2 && tvcli_internal_command(argv[1]))
            rc = 0;
        else
            rc = tvcli_main(argc, argv);
        last = rc;

        tvcli_list_free(&tokens);
        if (argv != nullptr) {
            for (int i = 0; i < argc; i++)
                free(argv[i]);
            free(argv);
        }
        free(line);
        // A result of -1 ends the whole shell with that value.
        if (rc == -1)
            return -1;
    }
}

// "shell" with no further word starts the interactive loop on stdin; anything else runs once as a
// single command.
int tvcli_cmdline_parser(int argc, char **argv)
{
    if (argc >= 2 && strcmp(argv[1], "shell") == 0) {
        if (argc >= 3) {
            printf("too many arguments for command \"shell\"\n");
            return E_CLI_INCORRECT_ARG;
        }
        return tvcli_shell(stdin);
    }

    int rc = tvcli_main(argc, argv);
    if (rc != 0) {
        // Codes up to 254 are library statuses and get their text from tval_status_to_string.
        // Larger codes are CLI codes, whose messages quote words from the command line.
        if (rc <= 254)
            fprintf(stderr, "ERROR: %s\n", tval_status_to_string(rc));
        else
            print_error_string(rc, argc, argv);
        /* The reason behind a bare status, such as an answer of the driver
         * that failed the library's checks. */
        const char *why = tval_get_last_error_text();
        if (why[0])
            fprintf(stderr, "%s\n", why);
    }
    return rc;
}
