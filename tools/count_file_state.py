#!/usr/bin/env python3
"""Lists the mutable variables kept at file scope in C++ sources.

Usage: count_file_state.py [--locals] [--summary] FOLDER...

Every .cpp and .h file under the folders is read. A variable counts when it is defined at
namespace scope (named or anonymous namespace, `static` or not) or declared `static` inside a
class, and is not constant: `constexpr`, a `const` object, a `const` pointer (`T *const p`) and a
reference to const do not count; a pointer to const data (`const char *p`) does, since it can be
made to point elsewhere. `extern` declarations and out-of-class definitions of class members
(`T CFoo::x = ...`) are not counted again: the definition or the in-class declaration is. With
--locals the function-local `static` variables (also not constant) are listed too, in their own
count.

Each variable prints as "file:line: name (scope)", scope being "namespace", "class" or "local";
the counts close the list. With --summary only the counts per folder print.

The reader is lexical: comments, literals and preprocessor lines are dropped, then braces are
followed to tell namespaces, classes, enums, function bodies and initializers apart.
"""
import os
import re
import sys

TOKEN = re.compile(
    r'R"(?P<delim>[^(\s]*)\((?:.|\n)*?\)(?P=delim)"'  # raw string
    r'|(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"'  # string
    r"|(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+'"  # character
    r'|//[^\n]*'  # line comment
    r'|/\*(?:.|\n)*?\*/'  # block comment
    r'|\n'
    r'|[A-Za-z_][A-Za-z_0-9]*'
    r'|\.?[0-9](?:[0-9A-Za-z_.\']|[eEpP][+-])*'  # number
    r'|::|->|<<=|>>=|\.\.\.|[-+*/%&|^!=<>]=|&&|\|\||\+\+|--'
    r'|\S')

CLASS_KEYS = {'class', 'struct', 'union'}
SKIPPED_STARTS = {'using', 'typedef', 'friend', 'static_assert', 'namespace', 'enum',
                  'template', 'return'}
LITERAL_STARTS = {'nullptr', 'true', 'false', 'STR', 'CHR', '{', '&', '-'}


def tokens(text):
    """Yields (token, line) pairs with comments, literals and preprocessor lines reduced."""
    line = 1
    at_line_start = True
    in_directive = False
    for m in TOKEN.finditer(text):
        tok = m.group(0)
        start_line = line
        line += tok.count('\n')
        if tok == '\n':
            if in_directive and not m.string[max(0, m.start() - 1)] == '\\':
                in_directive = False
            at_line_start = True
            continue
        if tok.startswith('//') or tok.startswith('/*'):
            continue
        if in_directive:
            continue
        if tok == '#' and at_line_start:
            in_directive = True
            continue
        if tok == '\\':
            continue
        at_line_start = False
        if tok[0] in '"R' and tok.endswith('"') and (tok[0] == '"' or tok.startswith('R"')):
            yield 'STR', start_line
        elif tok.endswith('"'):
            yield 'STR', start_line
        elif tok.endswith("'") and not tok[0].isdigit():
            yield 'CHR', start_line
        else:
            yield tok, start_line


def strip_template(stmt):
    """Drops leading `template <...>` heads and access labels."""
    changed = True
    while changed and stmt:
        changed = False
        if stmt[0][0] == 'template' and len(stmt) > 1 and stmt[1][0] == '<':
            depth = 0
            for i, (tok, _) in enumerate(stmt[1:], 1):
                if tok == '<':
                    depth += 1
                elif tok == '>':
                    depth -= 1
                elif tok == '>>':
                    depth -= 2
                if depth <= 0:
                    stmt = stmt[i + 1:]
                    changed = True
                    break
            else:
                return []
        elif stmt[0][0] in ('public', 'private', 'protected') and len(stmt) > 1 \
                and stmt[1][0] == ':':
            stmt = stmt[2:]
            changed = True
    return stmt


def split_declarators(stmt):
    """Splits `int a = 1, *b;` into its declarators after the shared specifiers."""
    parts, cur, depth, angle, in_init = [], [], 0, 0, False
    for tok, line in stmt:
        if tok in '([{':
            depth += 1
        elif tok in ')]}':
            depth -= 1
        elif tok == '=' and depth == 0 and angle == 0:
            in_init = True
        elif depth == 0 and tok == '<':
            angle += 1
        elif depth == 0 and tok in ('>', '>>'):
            angle = max(0, angle - (2 if tok == '>>' else 1))
        if tok == ',' and depth == 0 and angle == 0:
            parts.append(cur)
            cur, in_init = [], False
            continue
        cur.append((tok, line))
    parts.append(cur)
    return parts


def declarator_head(part):
    """The part of a declarator before its initializer."""
    head, depth = [], 0
    for tok, line in part:
        if depth == 0 and (tok == '=' or (tok == '{' and head)):
            break
        if tok in '([':
            depth += 1
        elif tok in ')]':
            depth -= 1
        head.append((tok, line))
    return head


def variable_of(head, shared_const):
    """(name, line, is_const) of a variable declarator, or None for a function."""
    toks = [t for t, _ in head]
    if not toks:
        return None
    # A function pointer: `R (*name)(args)`, `R (*name[3])(args)` or `R (*const name[])(args)`.
    first_paren = toks.index('(') if '(' in toks else -1
    for i in [first_paren] if 0 < first_paren < len(toks) - 2 else []:
        if toks[i] == '(' and toks[i + 1] in ('*', '&') and re.match(r'[A-Za-z_]', toks[i + 2]):
            # `R (*const name)(args)`: the qualifiers of the pointer come before its name.
            k = i + 2
            while k + 1 < len(toks) and toks[k] in ('const', 'volatile'):
                k += 1
            j = k
            while j + 1 < len(toks) and toks[j + 1] == '::':
                j += 2
            if j > k:
                return 'qualified', head[j][1], True
            return toks[j], head[j][1], 'const' in toks[i + 2:k]
    # Direct initialization `T name(1, 2)` against a declaration `T name(int)`.
    if '(' in toks:
        p = toks.index('(')
        if p == 0 or p + 1 >= len(toks) or toks[p + 1] not in LITERAL_STARTS \
                and not re.match(r'[0-9]', toks[p + 1]):
            return None
        toks, head = toks[:p], head[:p]
    # The name is the last identifier before array bounds.
    end = len(toks)
    if '[' in toks:
        end = toks.index('[')
    names = [i for i in range(end) if re.match(r'[A-Za-z_]', toks[i])
             and toks[i] not in ('const', 'volatile', 'static', 'inline', 'extern',
                                 'thread_local', 'mutable', 'constinit')]
    if len(names) < 2:
        return None  # no type and name: what a class or enum body ends with
    i = names[-1]
    if i > 0 and toks[i - 1] == '::':
        return 'qualified', head[i][1], True
    name = toks[i]
    if name == 'operator' or (i > 0 and toks[i - 1] == 'operator'):
        return None
    # Constness of the variable itself: `const` after the last `*`, or anywhere when there is
    # no pointer; a reference is constant only when it refers to const.
    stars = [k for k in range(i) if toks[k] == '*']
    own = toks[stars[-1] + 1:i] if stars else toks[:i]
    is_const = 'const' in own or (not stars and shared_const)
    if not stars and '&' in toks[:i]:
        is_const = shared_const
    return name, head[i][1], is_const


def declaration(stmt, in_class):
    """Yields (name, line) for each mutable variable a statement declares."""
    stmt = strip_template(stmt)
    if not stmt:
        return
    toks = [t for t, _ in stmt]
    if toks[0] in SKIPPED_STARTS or toks[0] == 'extern' and (len(toks) < 2 or toks[1] != 'STR'):
        return
    if toks[0] == 'extern':
        stmt, toks = stmt[2:], toks[2:]
        if not toks:
            return
    if 'constexpr' in toks[:toks.index('=')] if '=' in toks else 'constexpr' in toks:
        return
    if in_class and 'static' not in toks:
        return
    if toks[0] in CLASS_KEYS and len(toks) <= 3:
        return  # a forward declaration
    parts = split_declarators(stmt)
    first = declarator_head(parts[0])
    # Specifiers shared by every declarator: what precedes the first declarator's name.
    shared = [t for t, _ in first]
    cut = len(shared)
    for k, t in enumerate(shared):
        if t in ('*', '&', '('):
            cut = k
            break
    shared_const = 'const' in shared[:max(cut, 1)] if cut < len(shared) else 'const' in shared
    for n, part in enumerate(parts):
        head = declarator_head(part)
        if n > 0:
            head = [x for x in stmt[:1]] + head  # give later declarators a type word
        found = variable_of(head, shared_const)
        if found and not found[2] and found[0] != 'qualified':
            yield found[0], found[1]


class Reader:
    """Follows one file's braces and gathers its declarations."""

    def __init__(self, toks):
        self.toks = list(toks)
        self.pos = 0
        self.found = []  # (name, line, scope)

    def skip_block(self, collect_locals):
        """Skips to the brace matching the one just read; notes local statics on the way."""
        depth, stmt_start = 1, True
        while self.pos < len(self.toks) and depth:
            tok, line = self.toks[self.pos]
            self.pos += 1
            if tok == '{':
                depth += 1
            elif tok == '}':
                depth -= 1
            if collect_locals and stmt_start and tok == 'static':
                stmt = [(tok, line)]
                d = 0
                while self.pos < len(self.toks):
                    t, l = self.toks[self.pos]
                    if d == 0 and t == ';':
                        break
                    if t in '({[':
                        d += 1
                    elif t in ')}]':
                        d -= 1
                    stmt.append((t, l))
                    self.pos += 1
                for name, l in declaration(stmt, False):
                    self.found.append((name, l, 'local'))
            stmt_start = tok in (';', '{', '}', ':')

    def scope(self, in_class):
        stmt, paren = [], 0
        ctor_colon = False
        while self.pos < len(self.toks):
            tok, line = self.toks[self.pos]
            self.pos += 1
            if tok in '([':
                paren += 1
            elif tok in ')]':
                paren -= 1
            if paren > 0 or tok in ')]':
                stmt.append((tok, line))
                continue
            if tok == '}':
                if stmt:
                    self.finish(stmt, in_class)
                return
            if tok == ';':
                self.finish(stmt, in_class)
                stmt, ctor_colon = [], False
                continue
            if tok == ':' and stmt and stmt[-1][0] == ')':
                ctor_colon = True
            if tok != '{':
                stmt.append((tok, line))
                continue
            words = [t for t, _ in strip_template(stmt)]
            if words and words[0] == 'namespace' or words[:2] == ['extern', 'STR'] and \
                    len(words) == 2:
                self.scope(False)
                stmt = []
            elif words and words[0] == 'enum' or 'enum' in words[:3] and '(' not in words:
                self.skip_block(False)
                stmt.append(('{', line))
                stmt.append(('}', line))
            elif any(w in CLASS_KEYS for w in words) and '(' not in words and '=' not in words:
                self.scope(True)
                # `struct {...} name;` declares a variable: a type word stands for the body.
                stmt = [('TYPE', line)] + [x for x in stmt if x[0] in ('static', 'const')]
            elif ctor_colon and stmt and (re.match(r'[A-Za-z_]', stmt[-1][0]) or
                                          stmt[-1][0] == '>'):
                self.skip_block(False)  # a member initializer `a{1}`
            elif '(' in words and '=' not in words:
                self.skip_block(True)
                stmt, ctor_colon = [], False
            else:
                self.skip_block(False)  # an initializer `= {...}` or `x{...}`
                stmt.append(('{', line))
                stmt.append(('}', line))

    def finish(self, stmt, in_class):
        for name, line in declaration(stmt, in_class):
            self.found.append((name, line, 'class' if in_class else 'namespace'))


def read_file(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        reader = Reader(tokens(f.read()))
    while reader.pos < len(reader.toks):
        reader.scope(False)
    return reader.found


def main(argv):
    show_locals = '--locals' in argv
    summary = '--summary' in argv
    folders = [a for a in argv if not a.startswith('--')]
    if not folders:
        sys.exit(__doc__)
    totals = []
    for folder in folders:
        files = []
        for root, _, names in os.walk(folder):
            files += [os.path.join(root, n) for n in names if n.endswith(('.cpp', '.h'))]
        file_scope = local = 0
        for path in sorted(files):
            for name, line, where in read_file(path):
                if where == 'local':
                    local += 1
                    if not show_locals:
                        continue
                else:
                    file_scope += 1
                if not summary:
                    print('%s:%d: %s (%s)' % (path, line, name, where))
        totals.append((folder, file_scope, local))
    for folder, file_scope, local in totals:
        print('%s: %d at file scope, %d function-local static' % (folder, file_scope, local))


if __name__ == '__main__':
    main(sys.argv[1:])
