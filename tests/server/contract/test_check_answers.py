#!/usr/bin/env python3
"""The answers' check finds what it is for: each answer below breaks the document, or keeps to it.

    test_check_answers.py DOCUMENT
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_answers  # noqa: E402

ERROR = {"message": "Non authentifié."}
# (method, path, status, content type, body or None for none, a part of the fault or None)
CASES = [
    ("GET", "/api/v1/auth/me", 401, "application/json", ERROR, None),
    ("GET", "/api/v1/auth/me", 401, "application/json", {}, "'message' is a required"),
    ("GET", "/api/v1/auth/me", 401, "application/json", dict(ERROR, extra=1), "extra"),
    ("GET", "/api/v1/auth/me", 401, "application/json", {"message": 4}, "is not of type"),
    ("GET", "/api/v1/auth/me", 418, "application/json", ERROR, "418 is not in the document"),
    ("GET", "/api/v1/auth/me", 401, "text/html", ERROR, "content type 'text/html'"),
    ("GET", "/api/v1/auth/me", 401, "application/json", None, "not JSON"),
    # Outside the routes: only the server's own 404 and 405.
    ("GET", "/api/v1/nowhere", 404, "application/json", {"message": "Introuvable."}, None),
    ("GET", "/api/v1/nowhere", 200, "application/json", {}, "no path of the document"),
    ("PUT", "/api/v1/auth/me", 405, "application/json", {"message": "Non."}, None),
    ("PUT", "/api/v1/auth/me", 200, "application/json", {}, "no PUT on /api/v1/auth/me"),
    # A path parameter is digits, as the server's routes match them.
    ("GET", "/api/v1/cards/abc", 200, "application/json", {}, "no path of the document"),
]


def main(argv):
    document = json.loads(pathlib.Path(argv[1]).read_text(encoding="utf-8"))
    faults = check_answers.check_document(document)
    if faults:
        print("\n".join(faults))
        return 1
    operations = check_answers.Operations(document)
    failed = 0
    for method, path, status, kind, body, expected in CASES:
        answer = {"test": "case", "method": method, "path": path, "status": status,
                  "contentType": kind}
        if body is not None:
            answer["body"] = body
        else:
            answer["text"] = "<html>"
        fault, _ = check_answers.check_answer(operations, {}, answer)
        ok = fault is None if expected is None else fault is not None and expected in fault
        if not ok:
            failed += 1
            print(f"FAIL {method} {path} {status} {kind} {body!r}: expected "
                  f"{expected or 'no fault'}, got {fault or 'no fault'}")
    print(f"{len(CASES) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
