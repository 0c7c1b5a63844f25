#!/usr/bin/env python3
"""Checks the answers the contract tests received against the server's OpenAPI document.

    check_answers.py DOCUMENT FOLDER

FOLDER holds the JSON lines the tests' client wrote, one answer each: the test, method, path
(without its query), status, content type and, when the answer parsed as JSON, its body. Each
answer must belong to an operation of the document (an unknown path may only be the server's 404,
an unknown method on a known path its 405), have a status the operation lists, a content type the
answer declares, and a body its schema accepts. The document's schemas are checked first, and every
reference in it must resolve. Exits 1 on any fault, naming the test that received the answer.
"""

import json
import pathlib
import re
import sys
from collections import Counter, defaultdict

try:
    import jsonschema
    from jsonschema import Draft202012Validator
except ImportError:
    sys.exit("python3-jsonschema is missing: run scripts/setup.sh --tests")

METHODS = ("get", "put", "post", "delete", "options", "head", "patch", "trace")
SHOWN_PER_FAULT = 3


def walk_refs(node, where):
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "$ref" and isinstance(value, str):
                yield where, value
            else:
                yield from walk_refs(value, f"{where}/{key}")
    elif isinstance(node, list):
        for index, value in enumerate(node):
            yield from walk_refs(value, f"{where}/{index}")


def resolve_pointer(document, ref):
    if not ref.startswith("#/"):
        raise KeyError(f"only references inside the document are used: {ref}")
    node = document
    for part in ref[2:].split("/"):
        part = part.replace("~1", "/").replace("~0", "~")
        node = node[int(part)] if isinstance(node, list) else node[part]
    return node


def check_document(document):
    faults = []
    if not str(document.get("openapi", "")).startswith("3.1"):
        faults.append("the document is not OpenAPI 3.1")
    for where, ref in walk_refs(document, "#"):
        try:
            resolve_pointer(document, ref)
        except (KeyError, IndexError, ValueError):
            faults.append(f"{where}: the reference {ref} leads nowhere")
    for name, schema in document.get("components", {}).get("schemas", {}).items():
        try:
            Draft202012Validator.check_schema(schema)
        except jsonschema.SchemaError as error:
            faults.append(f"components/schemas/{name}: {error.message}")
    for path, item in document.get("paths", {}).items():
        for method in METHODS:
            operation = item.get(method)
            if operation is None:
                continue
            if "operationId" not in operation or "responses" not in operation:
                faults.append(f"{method.upper()} {path}: no operationId or no responses")
    return faults


class Operations:
    """The document's paths, matched the way the server matches its routes."""

    def __init__(self, document):
        self.document = document
        self.paths = []
        for template, item in document.get("paths", {}).items():
            parts = re.split(r"(\{[^}/]+\})", template)
            # A parameter is a number, but for {slug} (a public page's address), as the router
            # reads them.
            pattern = "".join("[A-Za-z0-9_-]{16,64}" if part == "{slug}"
                              else "[0-9]+" if part.startswith("{") else re.escape(part)
                              for part in parts)
            # Literal segments win over parameters (/cards/stats before /cards/{id}).
            self.paths.append((template.count("{"), template, re.compile(pattern + "$"), item))
        self.paths.sort(key=lambda entry: entry[0])

    def find(self, path):
        for _, template, pattern, item in self.paths:
            if pattern.match(path):
                return template, item
        return None, None

    def resolved(self, node):
        while isinstance(node, dict) and "$ref" in node:
            node = resolve_pointer(self.document, node["$ref"])
        return node


def media_type(content_type):
    return content_type.split(";")[0].strip().lower()


def check_answer(operations, validators, answer):
    """The fault of one answer, or None; with the operation it was counted under."""
    method, path, status = answer["method"], answer["path"], answer["status"]
    template, item = operations.find(path)
    operation = item.get(method.lower()) if item else None
    if operation is None:
        # What the server answers outside its routes: 404 for a path, 405 for a method.
        expected = 404 if item is None else 405
        if status != expected:
            where = "no path of the document" if item is None else f"no {method} on {template}"
            return f"{status} for {method} {path}, which matches {where}", None
        schema = {"$ref": "#/components/schemas/Error"}
        key = "(outside the routes)"
    else:
        key = f"{method} {template}"
        responses = operation["responses"]
        response = responses.get(str(status)) or responses.get(f"{str(status)[0]}XX") or \
            responses.get("default")
        if response is None:
            return f"{key}: the status {status} is not in the document", key
        response = operations.resolved(response)
        content = response.get("content", {})
        kind = media_type(answer.get("contentType", ""))
        if not content:
            if "body" in answer or "text" in answer:
                return f"{key} {status}: a body that the document does not declare", key
            return None, key
        if kind not in content:
            return f"{key} {status}: the content type {kind!r} is not one of {sorted(content)}", key
        schema = content[kind].get("schema")
        if kind != "application/json" or schema is None:
            return None, key
    if "body" not in answer:
        return f"{key} {status}: the answer is not JSON: {answer.get('text', '')[:80]!r}", key
    validator = validators.get(json.dumps(schema, sort_keys=True))
    if validator is None:
        resolver = jsonschema.RefResolver.from_schema(operations.document)
        validator = Draft202012Validator(schema, resolver=resolver)
        validators[json.dumps(schema, sort_keys=True)] = validator
    error = jsonschema.exceptions.best_match(validator.iter_errors(answer["body"]))
    if error is not None:
        at = "/".join(str(part) for part in error.absolute_path) or "(the body)"
        return f"{key} {status}: at {at}: {error.message[:300]}", key
    return None, key


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    document = json.loads(pathlib.Path(argv[1]).read_text(encoding="utf-8"))
    faults = check_document(document)
    for fault in faults:
        print(f"document: {fault}")
    if faults:
        return 1

    operations = Operations(document)
    validators = {}
    seen = Counter()
    problems = defaultdict(list)  # fault -> the tests that met it
    answers = 0
    for log in sorted(pathlib.Path(argv[2]).glob("*.jsonl")):
        for number, line in enumerate(log.read_text(encoding="utf-8").splitlines(), 1):
            try:
                answer = json.loads(line)
            except json.JSONDecodeError:
                # A test process killed mid-line leaves a partial last line.
                print(f"{log.name}:{number}: not a complete line, skipped")
                continue
            answers += 1
            fault, key = check_answer(operations, validators, answer)
            if key:
                seen[key] += 1
            if fault:
                problems[fault].append(answer["test"])

    documented = [f"{method.upper()} {template}" for template, item in document["paths"].items()
                  for method in METHODS if method in item]
    unanswered = [key for key in documented if key not in seen]
    print(f"{answers} answers checked against {len(documented)} operations; "
          f"{len(documented) - len(unanswered)} operations were answered in the tests")
    if unanswered:
        print("never answered in the tests: " + ", ".join(unanswered))
    for fault, tests in sorted(problems.items()):
        shown = ", ".join(sorted(set(tests))[:SHOWN_PER_FAULT])
        print(f"FAULT ({len(tests)}x, {shown}): {fault}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
