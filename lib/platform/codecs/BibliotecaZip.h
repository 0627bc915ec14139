#pragma once
// libzip, loaded at the first archive: it and the libraries it needs (libcrypto among them)
// took about 3 ms to load and bind at every start of the programs that link it, which most
// runs never use (bench/shell: the start within five times a bare window). The functions keep
// their names; the table is whole or there is none.

#include <zip.h>

namespace platform::zip {

struct Libzip {
    decltype(&::zip_open) zip_open = nullptr;
    decltype(&::zip_close) zip_close = nullptr;
    decltype(&::zip_discard) zip_discard = nullptr;
    decltype(&::zip_get_num_entries) zip_get_num_entries = nullptr;
    decltype(&::zip_get_name) zip_get_name = nullptr;
    decltype(&::zip_get_error) zip_get_error = nullptr;
    decltype(&::zip_stat_init) zip_stat_init = nullptr;
    decltype(&::zip_stat_index) zip_stat_index = nullptr;
    decltype(&::zip_fopen_index) zip_fopen_index = nullptr;
    decltype(&::zip_fread) zip_fread = nullptr;
    decltype(&::zip_fclose) zip_fclose = nullptr;
    decltype(&::zip_file_get_error) zip_file_get_error = nullptr;
    decltype(&::zip_file_get_external_attributes) zip_file_get_external_attributes = nullptr;
    decltype(&::zip_error_code_zip) zip_error_code_zip = nullptr;
    decltype(&::zip_encryption_method_supported) zip_encryption_method_supported = nullptr;
    decltype(&::zip_set_default_password) zip_set_default_password = nullptr;
    decltype(&::zip_source_file) zip_source_file = nullptr;
    decltype(&::zip_source_free) zip_source_free = nullptr;
    decltype(&::zip_file_add) zip_file_add = nullptr;
    decltype(&::zip_set_file_compression) zip_set_file_compression = nullptr;
    decltype(&::zip_file_set_encryption) zip_file_set_encryption = nullptr;
};

// The library, loaded once; nullptr when it cannot be loaded.
const Libzip *libzip();

}  // namespace platform::zip
