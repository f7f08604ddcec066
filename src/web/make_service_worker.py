"""Writes the page's service worker: the template with the list of every file
of the built page and a cache name made from a hash of their contents and of
the template, so that any change to the page makes a new cache.

  make_service_worker.py TEMPLATE PAGE-FOLDER OUTPUT"""
import hashlib
import json
import os
import sys


def page_files(folder, worker):
    """The files of `folder` as relative URLs, in a stable order, without the worker itself."""
    worker = os.path.realpath(worker)
    files = []
    for directory, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(directory, name)
            if os.path.realpath(path) != worker:
                files.append(os.path.relpath(path, folder).replace(os.sep, '/'))
    return sorted(files)


def cache_name(template, folder, files):
    digest = hashlib.sha256(template.encode('utf-8'))
    for file in files:
        with open(os.path.join(folder, file), 'rb') as f:
            content = f.read()
        digest.update(b'\0%s\0%d\0' % (file.encode('utf-8'), len(content)))
        digest.update(content)
    return 'vorn-' + digest.hexdigest()[:16]


def main(template_path, folder, output):
    with open(template_path, encoding='utf-8') as f:
        template = f.read()
    files = page_files(folder, output)
    worker = (template
              .replace('__VORN_CACHE_NAME__', json.dumps(cache_name(template, folder, files)))
              .replace('__VORN_APP_FILES__', json.dumps(files, indent=2)))
    with open(output, 'w', encoding='utf-8') as f:
        f.write(worker)


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
