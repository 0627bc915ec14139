#include "BibliotecaZip.h"

#include <dlfcn.h>
#include <type_traits>

namespace platform::zip {

const Libzip *libzip()
{
    static const Libzip *const cargada = []() -> const Libzip * {
        void *biblioteca = dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!biblioteca)
            return nullptr;
        static Libzip api;
        bool completa = true;
        const auto enlazar = [&](auto &p_Funcion, const char *p_strNombre) {
            p_Funcion = reinterpret_cast<std::remove_reference_t<decltype(p_Funcion)>>(dlsym(biblioteca, p_strNombre));
            completa = completa && p_Funcion;
        };
        enlazar(api.zip_open, "zip_open");
        enlazar(api.zip_close, "zip_close");
        enlazar(api.zip_discard, "zip_discard");
        enlazar(api.zip_get_num_entries, "zip_get_num_entries");
        enlazar(api.zip_get_name, "zip_get_name");
        enlazar(api.zip_get_error, "zip_get_error");
        enlazar(api.zip_stat_init, "zip_stat_init");
        enlazar(api.zip_stat_index, "zip_stat_index");
        enlazar(api.zip_fopen_index, "zip_fopen_index");
        enlazar(api.zip_fread, "zip_fread");
        enlazar(api.zip_fclose, "zip_fclose");
        enlazar(api.zip_file_get_error, "zip_file_get_error");
        enlazar(api.zip_file_get_external_attributes, "zip_file_get_external_attributes");
        enlazar(api.zip_error_code_zip, "zip_error_code_zip");
        enlazar(api.zip_encryption_method_supported, "zip_encryption_method_supported");
        enlazar(api.zip_set_default_password, "zip_set_default_password");
        enlazar(api.zip_source_file, "zip_source_file");
        enlazar(api.zip_source_free, "zip_source_free");
        enlazar(api.zip_file_add, "zip_file_add");
        enlazar(api.zip_set_file_compression, "zip_set_file_compression");
        enlazar(api.zip_file_set_encryption, "zip_file_set_encryption");
        return completa ? &api : nullptr;
    }();
    return cargada;
}

}  // namespace platform::zip
