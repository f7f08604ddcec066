"""Writes the page's service worker: the template with every file of the built
page and the SHA-256 of its contents, a cache name made from them all and
from the template, so that any change to the page makes a new cache, and the
size of the largest circuit file, which the build reads from the file that
the program's own code wrote (LARGEST-CIRCUIT-FILE holds the number).

  make_service_worker.py TEMPLATE PAGE-FOLDER OUTPUT LARGEST-CIRCUIT-FILE"""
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


def file_hashes(folder, files):
    """{file: the SHA-256 of its contents, in hexadecimal}, in the order of `files`."""
    hashes = {}
    for file in files:
        with open(os.path.join(folder, file), 'rb') as f:
            hashes[file] = hashlib.sha256(f.read()).hexdigest()
    return hashes


def cache_name(template, hashes, largest_circuit_file):
    digest = hashlib.sha256(template.encode('utf-8'))
    digest.update(b'\0%d' % largest_circuit_file)
    for file, file_hash in hashes.items():
        digest.update(b'\0%s\0%s' % (file.encode('utf-8'), file_hash.encode('ascii')))
    return 'vorn-' + digest.hexdigest()[:16]


def read_largest_circuit_file(path):
    with open(path, encoding='ascii') as f:
        text = f.read().strip()
    if not text.isdigit() or int(text) == 0:
        sys.exit('make_service_worker.py: no size of the largest circuit file in ' + path)
    return int(text)


def main(template_path, folder, output, largest_circuit_file_path):
    with open(template_path, encoding='utf-8') as f:
        template = f.read()
    largest_circuit_file = read_largest_circuit_file(largest_circuit_file_path)
    hashes = file_hashes(folder, page_files(folder, output))
    worker = (template
              .replace('__VORN_CACHE_NAME__',
                       json.dumps(cache_name(template, hashes, largest_circuit_file)))
              .replace('__VORN_APP_FILES__', json.dumps(hashes, indent=2))
              .replace('__VORN_LARGEST_CIRCUIT_FILE__', str(largest_circuit_file)))
    with open(output, 'w', encoding='utf-8') as f:
        f.write(worker)


if __name__ == '__main__':
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
