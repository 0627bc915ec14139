/*
 * Fills the table of libzip entry points by looking each one up by name at run time, so that
 * callers go through the returned pointer and need no link-time reference to libzip.
 */
#include "BibliotecaZip.h"

#include "BibliotecaDiferida.h"

namespace platform::zip {

const Libzip *libzip()
{
    return BibliotecaDiferida::tabla<Libzip>("libzip.so.4", [](BibliotecaDiferida &biblioteca, Libzip &api) {
        // Each name is a string the compiler cannot check against its member. A function added to
        // Libzip needs its line here too, or its pointer stays nullptr.
        biblioteca.enlazar(api.zip_open, "zip_open");
        biblioteca.enlazar(api.zip_close, "zip_close");
        // Needed beside zip_close: when that fails, the archive stays open and must be released by
        // discarding it.
        biblioteca.enlazar(api.zip_discard, "zip_discard");
        biblioteca.enlazar(api.zip_get_num_entries, "zip_get_num_entries");
        biblioteca.enlazar(api.zip_get_name, "zip_get_name");
        biblioteca.enlazar(api.zip_get_error, "zip_get_error");
        biblioteca.enlazar(api.zip_stat_init, "zip_stat_init");
        biblioteca.enlazar(api.zip_stat_index, "zip_stat_index");
        biblioteca.enlazar(api.zip_fopen_index, "zip_fopen_index");
        biblioteca.enlazar(api.zip_fread, "zip_fread");
        biblioteca.enlazar(api.zip_fclose, "zip_fclose");
        biblioteca.enlazar(api.zip_file_get_error, "zip_file_get_error");
        biblioteca.enlazar(api.zip_file_get_external_attributes, "zip_file_get_external_attributes");
        biblioteca.enlazar(api.zip_error_code_zip, "zip_error_code_zip");
        biblioteca.enlazar(api.zip_encryption_method_supported, "zip_encryption_method_supported");
        biblioteca.enlazar(api.zip_set_default_password, "zip_set_default_password");
        biblioteca.enlazar(api.zip_source_file, "zip_source_file");
        // Only for a source that zip_file_add did not accept; after a successful add the archive
        // owns it.
        biblioteca.enlazar(api.zip_source_free, "zip_source_free");
        biblioteca.enlazar(api.zip_file_add, "zip_file_add");
        biblioteca.enlazar(api.zip_set_file_compression, "zip_set_file_compression");
        biblioteca.enlazar(api.zip_file_set_encryption, "zip_file_set_encryption");
    });
}

}  // namespace platform::zip
