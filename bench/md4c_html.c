/* Converts one CommonMark file to HTML with md4c, file in, file out, as a markdown converter
 * is used at its fastest: the whole source read at once, the HTML written through a 64 KiB
 * buffer. The yardstick that bench/compare.sh holds Leafwright against.
 *
 *   md4c_html SOURCE.md OUTPUT.html
 */
#include <md4c-html.h>
#include <stdio.h>
#include <stdlib.h>

static char output_buffer[64 * 1024];

static void write_chunk(const MD_CHAR* text, MD_SIZE size, void* output) {
  fwrite(text, 1, size, (FILE*)output);
}

static char* read_whole(const char* path, long* size) {
  FILE* file = fopen(path, "rb");
  if (file == NULL) return NULL;
  char* text = NULL;
  if (fseek(file, 0, SEEK_END) == 0 && (*size = ftell(file)) >= 0 &&
      fseek(file, 0, SEEK_SET) == 0) {
    text = malloc(*size > 0 ? (size_t)*size : 1);
    if (text != NULL && fread(text, 1, (size_t)*size, file) != (size_t)*size) {
      free(text);
      text = NULL;
    }
  }
  fclose(file);
  return text;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: md4c_html SOURCE.md OUTPUT.html\n");
    return 2;
  }
  long size = 0;
  char* text = read_whole(argv[1], &size);
  if (text == NULL) {
    perror(argv[1]);
    return 1;
  }
  FILE* output = fopen(argv[2], "wb");
  if (output == NULL || setvbuf(output, output_buffer, _IOFBF, sizeof output_buffer) != 0) {
    perror(argv[2]);
    return 1;
  }
  int failed = md_html(text, (MD_SIZE)size, write_chunk, output, MD_DIALECT_COMMONMARK, 0);
  failed |= ferror(output);
  if (fclose(output) != 0 || failed) {
    fprintf(stderr, "md4c_html: %s: conversion or write failed\n", argv[2]);
    return 1;
  }
  free(text);
  return 0;
}
